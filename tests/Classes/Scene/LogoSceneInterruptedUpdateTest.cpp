// Boot tests of a content update cut short: the update of the setting and word documents is
// stopped at every change it makes to the save database in turn (a FailingVfs lets the first N
// changes reach the disk and refuses the rest, as a kill would), and after each stop the restart
// must find, per document, the old tables with the old version record or the new tables with the
// new one, and the next online start must finish the update.
#include "Classes/Module/GameData.h"
#include "Classes/Module/sqliteDAO.h"
#include "engine/scene/Director.h"
#include "tests/Classes/Module/RawDatabase.h"
#include "tests/Classes/Scene/LogoSceneFixture.h"
#include "tests/support/FailingVfs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace boottest {
namespace {

using storagetest::FailingVfs;
using storagetest::RawDatabase;

const std::vector<std::string> kSettingTables = {"planet", "chara", "charaCount", "settings"};
const std::vector<std::string> kWordTables = {"word_message", "word_planet", "word_chara",
                                              "word_badge",   "word_phrase", "word_tutorial"};

// What one start finds of the two versioned documents: their tables and their version records.
struct StoredContent {
    std::string setting;
    std::string word;
    std::string settingRecord;
    std::string wordRecord;
};

class LogoSceneInterruptedUpdateTest : public LogoSceneFixture {
protected:
    RawDatabase raw() const { return RawDatabase(databasePath()); }
    std::string databasePath() const { return writableDir().path() + "vorpel.db"; }

    std::string tablesText(const std::vector<std::string>& tables) const {
        std::string text;
        for (const std::string& table : tables) {
            text +=
                raw().value("SELECT sql FROM sqlite_master WHERE name = '" + table + "'") + "\n";
            for (const Row& row : raw().query("SELECT * FROM \"" + table + "\"")) {
                for (const std::string& cell : row) {
                    text += cell + "|";
                }
                text += "\n";
            }
        }
        return text;
    }

    StoredContent stored() const {
        return {tablesText(kSettingTables), tablesText(kWordTables),
                raw().value("SELECT version FROM submaster WHERE name = 'setting'"),
                raw().value("SELECT version FROM submaster WHERE name = 'word'")};
    }

    // Ends the running boot and forgets every object a new process would not have.
    void endProcess() {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setWinSize({960.0f, 1704.0f});
        GameData::resetInstanceForTesting();
        sqliteDAO::resetForTesting();
    }

    void bootOnline() {
        ASSERT_NE(startBoot(), nullptr);
        settle();
    }
};

TEST_F(LogoSceneInterruptedUpdateTest, AStopAtAnyChangeLeavesOldOrNewContentWithItsOwnVersion) {
    storeEarlierRun({"1.2.0", "1.2.0"});
    setPlayer("tutorialPhase = 9");
    const StoredContent before = stored();
    const std::string earlierRun = writableDir().path() + "earlier.db";
    std::filesystem::copy_file(databasePath(), earlierRun);

    serveAll({"1.2.1", "1.2.1"});
    server().serveFile(kSettingPath, fixturePath("setting_new.json"));
    server().serveFile(kWordPath, fixturePath("word_new.json"));
    bootOnline();
    const StoredContent after = stored();
    ASSERT_NE(after.setting, before.setting);
    ASSERT_NE(after.word, before.word);
    ASSERT_EQ(after.settingRecord, "1.2.1");
    ASSERT_EQ(after.wordRecord, "1.2.1");

    bool stoppedEarly = true;
    for (int allowedChanges = 0; stoppedEarly && allowedChanges < 5000; ++allowedChanges) {
        SCOPED_TRACE("changes let through: " + std::to_string(allowedChanges));
        endProcess();
        std::filesystem::copy_file(earlierRun, databasePath(),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(databasePath() + "-journal");
        ASSERT_NE(startBoot(), nullptr);
        {
            const FailingVfs vfs(allowedChanges);
            settle();
            stoppedEarly = vfs.hasRefused();
        }

        endProcess();
        EXPECT_EQ(raw().value("PRAGMA integrity_check"), "ok");
        const StoredContent found = stored();
        if (found.setting == before.setting) {
            EXPECT_EQ(found.settingRecord, before.settingRecord);
        } else {
            EXPECT_EQ(found.setting, after.setting);
            EXPECT_EQ(found.settingRecord, after.settingRecord);
        }
        if (found.word == before.word) {
            EXPECT_EQ(found.wordRecord, before.wordRecord);
        } else {
            EXPECT_EQ(found.word, after.word);
            EXPECT_EQ(found.wordRecord, after.wordRecord);
        }

        bootOnline();
        const StoredContent finished = stored();
        EXPECT_EQ(finished.setting, after.setting);
        EXPECT_EQ(finished.word, after.word);
        EXPECT_EQ(finished.settingRecord, after.settingRecord);
        EXPECT_EQ(finished.wordRecord, after.wordRecord);
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_FALSE(stoppedEarly) << "the update never finished with every change let through";
}

} // namespace
} // namespace boottest
