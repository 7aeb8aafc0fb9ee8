// Tests of sharing and the photo album on the desktop: posts and photos land in the outbox under
// fresh names with a copy of the picture, a finished share reports its result on the next frame,
// and a picture from outside the writable directory, or one that is missing, writes nothing and
// reports nothing.
#include "Classes/Native/ShareNativeBridge.h"
#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "tests/host/HostFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

namespace {

// Shares and saves pictures through ShareNativeBridge as the game would, then inspects the outbox
// folder on disk, the notice on the overlay and the results handed to a callback. The fixture puts
// a small picture into the writable directory, and the tests vary which path is passed. Results
// arrive only once a frame is stepped, so each check of the callback depends on whether stepFrames
// has run. File names carry a time stamp, so they are matched by pattern, prefix or suffix and the
// contents are read back separately.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    // A file that cannot be opened yields no characters, so the caller gets an empty string and
    // its comparison fails, with no exception thrown.
    contents << in.rdbuf();
    return contents.str();
}

class ShareOutboxTest : public hosttest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        screenshot_ = dir_.path() + "screenshot.jpg";
        writeFile(screenshot_, "JPEG bytes");
    }

    static void writeFile(const std::string& path, const std::string& contents) {
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(contents, path));
    }
    // Lists the bare file names. A folder that does not exist counts as empty, since
    // directory_iterator would throw on it, and the sort is needed because directory order is
    // unspecified.
    std::vector<std::string> outboxFiles() {
        std::vector<std::string> names;
        if (fs::exists(host().outbox().folder())) {
            for (const auto& entry : fs::directory_iterator(host().outbox().folder())) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string screenshot_;
};

TEST_F(ShareOutboxTest, ASharePostsTextAndPictureAndReportsItsResultOnTheNextFrame) {
    std::vector<int> results;
    // The callback keeps a reference to results, so the vector has to outlive the stepped frame.
    ShareNativeBridge::setCallFunc([&results](int result) { results.push_back(result); });
    ShareNativeBridge::shareTwitterRun("Look at my planet #vorpel", screenshot_);
    EXPECT_TRUE(results.empty());
    stepFrames(1);
    EXPECT_EQ(results, (std::vector<int>{DesktopHost::kShareCompleted}));

    const std::vector<std::string> files = outboxFiles();
    // Both names share one stem, so sorting puts .jpg before .txt and files[1] is the text.
    ASSERT_THAT(files, ElementsAre(MatchesRegex("twitter-[0-9]{8}-[0-9]{6}\\.jpg"),
                                   MatchesRegex("twitter-[0-9]{8}-[0-9]{6}\\.txt")));
    // Cuts the four characters of ".txt": a 27-character name keeps its 23-character stem. Opening
    // both files from this one stem also proves that text and picture belong together.
    const std::string stem = host().outbox().folder() + files[1].substr(0, files[1].size() - 4);
    EXPECT_EQ(contentsOf(stem + ".txt"), "Look at my planet #vorpel");
    EXPECT_EQ(contentsOf(stem + ".jpg"), "JPEG bytes");
    EXPECT_THAT(host().overlay().notice().getText(), ::testing::HasSubstr("outbox/twitter-"));
}

TEST_F(ShareOutboxTest, PostsInTheSameSecondGetFreshNamesAndNothingIsOverwritten) {
    ShareNativeBridge::shareFacebookRun("first", screenshot_);
    ShareNativeBridge::shareFacebookRun("second", screenshot_);
    ShareNativeBridge::saveImageToPhotos(screenshot_);
    ShareNativeBridge::saveImageToPhotos(screenshot_);

    const std::vector<std::string> files = outboxFiles();
    // Two posts of a text and a picture each, plus two album photos: 2 * 2 + 2 = 6. An overwritten
    // file would lower the count.
    ASSERT_EQ(files.size(), 6u);
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& name) { return name.ends_with("-2.txt"); }),
              1);
    std::vector<std::string> texts;
    for (const std::string& name : files) {
        if (name.ends_with(".txt")) {
            texts.push_back(contentsOf(host().outbox().folder() + name));
        }
    }
    // Order is left open because '-' sorts before '.', so a name ending in "-2.txt" is listed
    // ahead of its plain twin, and "second" may be read first.
    EXPECT_THAT(texts, ::testing::UnorderedElementsAre("first", "second"));
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& name) { return name.starts_with("photo-"); }),
              2);
}

TEST_F(ShareOutboxTest, APictureFromOutsideTheWritableDirectoryIsRefusedAndNoResultComes) {
    // The path through ".." climbs out of dir_ and down into this directory by its last name, so
    // it reaches the picture when both temporary directories have the same parent.
    testsupport::TempDir elsewhere;
    const std::string outside = elsewhere.path() + "secret.jpg";
    writeFile(outside, "not the game's");
    // The same file reached through "..", and through a link inside the writable directory.
    const std::string sneaky =
        dir_.path() + "../" + fs::path(outside).parent_path().filename().string() + "/secret.jpg";
    const std::string linked = dir_.path() + "linked.jpg";
    fs::create_symlink(outside, linked);

    std::vector<int> results;
    for (const std::string& picture : {outside, sneaky, linked, dir_.path() + "missing.jpg"}) {
        // A new capture for each picture, so a message logged for an earlier one cannot satisfy
        // the check.
        engine::LogCapture log;
        ShareNativeBridge::setCallFunc([&results](int result) { results.push_back(result); });
        ShareNativeBridge::shareTwitterRun("text", picture);
        ShareNativeBridge::saveImageToPhotos(picture);
        // Gives a wrongly queued result the frame it would need to arrive; without this step the
        // empty results would prove nothing.
        stepFrames(1);
        EXPECT_TRUE(log.contains("nothing is written")) << picture;
    }
    EXPECT_TRUE(results.empty()) << "a share that did not happen reports nothing";
    EXPECT_TRUE(outboxFiles().empty());
    // The loop ends with saving missing.jpg to the album, so this is the notice left by that call.
    EXPECT_EQ(host().overlay().notice().getText(), "The picture could not be saved");
}

} // namespace
