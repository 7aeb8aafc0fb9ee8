// Tests of the texture cache: one load per file through the installed loader, the size it
// measured, removal by full path (a new screenshot is read again), names resolved once per set of
// search paths, and files that are missing.
#include "engine/render/TextureCache.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::FileUtils;
using engine::LoadedImage;
using engine::TextureCache;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setSearchPaths({writable_.path()});
        FileUtils::getInstance().writeStringToFile("png", writable_.path() + "star.png");
        TextureCache::getInstance().removeAll();
    }
    void TearDown() override {
        TextureCache::getInstance().setImageLoader({});
        TextureCache::getInstance().removeAll();
        FileUtils::getInstance().setSearchPaths({});
    }

    testsupport::WritableDirScope writable_;
};

TEST_F(TextureCacheTest, LoadsEachFileOnceAndKeepsItByFullPath) {
    int loads = 0;
    TextureCache::getInstance().setImageLoader([&](const std::string&) {
        ++loads;
        return std::optional<LoadedImage>(LoadedImage{engine::Size(64, 32), nullptr});
    });
    auto& cache = TextureCache::getInstance();
    const auto first = cache.addImage("star.png");
    const auto second = cache.addImage(writable_.path() + "star.png");

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(first->fullPath, writable_.path() + "star.png");
    EXPECT_EQ(first->pixelSize, engine::Size(64, 32));
    EXPECT_EQ(cache.getTextureForKey(writable_.path() + "star.png"), first);

    cache.removeTextureForKey(writable_.path() + "star.png");
    EXPECT_EQ(cache.getTextureForKey(writable_.path() + "star.png"), nullptr);
    cache.addImage("star.png");
    EXPECT_EQ(loads, 2);
}

// A frame animation asks for the same few names every few frames; once a name gave a texture, the
// file system is not asked again (the file may even go) until the search paths change.
TEST_F(TextureCacheTest, ResolvesANameOnceUntilTheSearchPathsChange) {
    auto& cache = TextureCache::getInstance();
    const auto first = cache.addImage("star.png");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(FileUtils::getInstance().removeFile(writable_.path() + "star.png"));
    EXPECT_EQ(cache.addImage("star.png"), first);

    const testsupport::TempDir bundled;
    FileUtils::getInstance().writeStringToFile("png", bundled.path() + "star.png");
    FileUtils::getInstance().addSearchPath(bundled.path());
    const auto afterChange = cache.addImage("star.png");
    ASSERT_NE(afterChange, nullptr);
    EXPECT_EQ(afterChange->fullPath, bundled.path() + "star.png");
}

TEST_F(TextureCacheTest, WithoutALoaderRecordsTheFileWithNoSize) {
    const auto texture = TextureCache::getInstance().addImage("star.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelSize, engine::Size());
}

TEST_F(TextureCacheTest, MissingOrUnreadableImagesGiveNothingAndALogLine) {
    engine::LogCapture capture;
    EXPECT_EQ(TextureCache::getInstance().addImage("absent.png"), nullptr);
    EXPECT_TRUE(capture.contains("\"absent.png\": the image does not exist"));

    TextureCache::getInstance().setImageLoader(
        [](const std::string&) { return std::optional<LoadedImage>(); });
    EXPECT_EQ(TextureCache::getInstance().addImage("star.png"), nullptr);
    EXPECT_TRUE(capture.contains("not an image the game can decode"));
    EXPECT_EQ(TextureCache::getInstance().size(), 0u);
}

} // namespace
