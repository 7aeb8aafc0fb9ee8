// Tests of the file utilities and user defaults: search-path lookup, property lists (including
// broken files and an external entity that must not be loaded) and booleans kept across reloads.
#include "engine/platform/FileUtils.h"

#include "engine/base/LogCapture.h"
#include "engine/platform/UserDefault.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first folder is never created, so a lookup by bare name has to pass over it and go
        // on to the second. The paths belong to a shared object, which is why TearDown empties
        // them for later tests.
        FileUtils::getInstance().setSearchPaths({writable_.path() + "missing", writable_.path()});
    }
    void TearDown() override { FileUtils::getInstance().setSearchPaths({}); }

    // Writes by full path, past the search paths, into the folder that lookups by bare name reach
    // second.
    void write(const std::string& name, const std::string& contents) {
        ASSERT_TRUE(FileUtils::getInstance().writeStringToFile(contents, writable_.path() + name));
    }

    testsupport::WritableDirScope writable_;
};

TEST_F(FileUtilsTest, FindsFilesThroughTheSearchPathsInOrder) {
    write("a.txt", "alpha");
    EXPECT_EQ(FileUtils::getInstance().fullPathForFilename("a.txt"), writable_.path() + "a.txt");
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile("a.txt"), "alpha");
    // A name found in no folder gives an empty path, while getContents gives an empty optional,
    // which lets a caller tell an absent file from one with no text.
    EXPECT_EQ(FileUtils::getInstance().fullPathForFilename("b.txt"), "");
    EXPECT_FALSE(FileUtils::getInstance().getContents("b.txt").has_value());
}

TEST_F(FileUtilsTest, ReadsNestedPropertyListDictionaries) {
    write("info.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>jp</key><dict>
    <key>word</key><dict><key>http_error</key><string>No connection</string></dict>
    <key>count</key><integer>3</integer>
    <key>on</key><true/>
    <key>list</key><array><string>a</string><real>1.5</real></array>
  </dict>
</dict></plist>)");
    // Kept in a variable so that references taken from inside it, such as jp, stay valid to the
    // end of the test.
    const engine::ValueMap root = FileUtils::getInstance().getValueMapFromFile("info.plist");
    const engine::ValueMap& jp = root.at("jp").asValueMap();
    EXPECT_EQ(jp.at("word").asValueMap().at("http_error").asString(), "No connection");
    EXPECT_EQ(jp.at("count").asInt(), 3);
    EXPECT_TRUE(jp.at("on").asBool());
    // An ASSERT, because the next check indexes element 1 and would read past the end of a shorter
    // list.
    ASSERT_EQ(jp.at("list").asValueVector().size(), 2u);
    EXPECT_EQ(jp.at("list").asValueVector()[1].asDouble(), 1.5);
}

TEST_F(FileUtilsTest, BrokenOrMissingDictionaryFilesGiveAnEmptyMapAndALogLine) {
    write("broken.plist", "<plist><dict><key>jp</key>");
    write("entity.plist", R"(<?xml version="1.0"?>
<!DOCTYPE plist [<!ENTITY secret SYSTEM "file:///etc/passwd">]>
<plist><dict><key>k</key><string>&secret;</string></dict></plist>)");
    // Has to exist before the reads below, since it is their log lines that are checked.
    engine::LogCapture capture;
    EXPECT_TRUE(FileUtils::getInstance().getValueMapFromFile("broken.plist").empty());
    EXPECT_TRUE(FileUtils::getInstance().getValueMapFromFile("nothing.plist").empty());
    EXPECT_TRUE(capture.contains("broken.plist"));
    EXPECT_TRUE(capture.contains("nothing.plist"));

    const engine::ValueMap withEntity =
        FileUtils::getInstance().getValueMapFromFile("entity.plist");
    const auto value = withEntity.find("k");
    // The entry may be dropped or kept without the entity's text, and both pass. The usual
    // /etc/passwd contains "root:", so finding that would mean the entity had been expanded.
    if (value != withEntity.end()) {
        EXPECT_EQ(value->second.asString().find("root:"), std::string::npos);
    }
}

TEST_F(FileUtilsTest, AWriteReplacesTheWholeFileAndAFailedOneKeepsTheOldContents) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = writable_.path() + "settings.txt";
    // Longer than the text that follows, so a write that merely overwrote from the start would
    // leave its tail in the file.
    ASSERT_TRUE(files.writeStringToFile("a much longer first version\n", path));
    ASSERT_TRUE(files.writeStringToFile("second\n", path));
    EXPECT_EQ(files.getStringFromFile(path), "second\n");

    // A folder where the write's scratch file would go makes the write fail.
    ASSERT_TRUE(files.createDirectories(path + ".part"));
    EXPECT_FALSE(files.writeStringToFile("third\n", path));
    // The new text goes to the scratch file first, so a failure there leaves the real file
    // untouched.
    EXPECT_EQ(files.getStringFromFile(path), "second\n");
    // Missing parent folders are not created on the way; the write reports failure instead.
    EXPECT_FALSE(files.writeStringToFile("x", writable_.path() + "no-such-folder/file.txt"));
}

TEST_F(FileUtilsTest, UserDefaultsKeepBooleansAcrossReloads) {
    auto& defaults = engine::UserDefault::getInstance();
    // Relies on no value being stored under this key yet, so that the default comes back.
    EXPECT_TRUE(defaults.getBoolForKey("SOUND_SWITCH", true));
    defaults.setBoolForKey("SOUND_SWITCH", false);
    defaults.reload();
    // Asks with the opposite default, so a lost value would show as true; false can only come from
    // what was stored.
    EXPECT_FALSE(defaults.getBoolForKey("SOUND_SWITCH", true));
}

} // namespace
