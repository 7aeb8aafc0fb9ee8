// Tests of the model's read side: words from the downloaded table and the local dictionary, the
// advertising settings, resident and planet lookups, image paths, the version check of the
// stored master documents, the base-row flags and the refresh of the cached master tables.
#include "Classes/Module/GameData.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "tests/Classes/Module/ModelFixture.h"

namespace {

using modeltest::makeRow;
using modeltest::ModelFixture;

// Checks what GameData returns for given table rows, dictionary texts and stored versions. A test
// writes its tables with writeMaster, or this dictionary as a file in the writable directory, and
// then asks model(). Words and SDK values come from the dictionary file, which is read on each
// call, while the cached master tables answer from memory until createCashe loads them again.
// Several keys are left out of the dictionary on purpose, so that lookups of missing words can be
// tested with the same text.
const char* const kDictionary = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>jp</key>
  <dict>
    <key>word</key>
    <dict>
      <key>http_error</key><string>Could not reach the server.</string>
      <key>msut_update</key><string>Please update the app.</string>
      <key>gender_male</key><string>boy</string>
      <key>gender_female</key><string>girl</string>
      <key>lack_of_lv</key><string>Level too low.</string>
    </dict>
    <key>sdk</key>
    <dict>
      <key>android</key>
      <dict>
        <key>adstir</key>
        <dict><key>media</key><string>MEDIA-1</string></dict>
        <key>nend</key>
        <dict><key>spot</key><string>123456</string></dict>
      </dict>
    </dict>
  </dict>
</dict>
</plist>
)";

// Points the file search at the writable directory alone, so a test finds a dictionary only if it
// wrote one itself.
class GameDataLookupTest : public ModelFixture {
protected:
    // FileUtils is one shared instance, so its search paths are kept here before they are
    // replaced.
    GameDataLookupTest() : previousSearchPaths_(engine::FileUtils::getInstance().getSearchPaths()) {
        engine::FileUtils::getInstance().setSearchPaths({writableDir().path()});
    }
    // Puts the search paths back; otherwise later tests in the same process would look in this
    // test's directory.
    ~GameDataLookupTest() override {
        engine::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
    }

    // The path is joined without a separator, so the writable directory's path has to end in a
    // slash. A failed ASSERT leaves only this helper, and the calling test goes on.
    void writeDictionary(const std::string& contents) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files.createDirectories(writableDir().path() + "plist"));
        ASSERT_TRUE(files.writeStringToFile(contents, writableDir().path() + "plist/info.plist"));
    }

    // Writes a table of one resident. Cells are given by column number, so a test names only the
    // columns it reads.
    void writeCharaRow(const std::map<std::size_t, std::string>& cells) {
        writeMaster(sqliteDAO::kTableChara, {makeRow(CharaColumn::kColumns, cells)});
    }

private:
    std::vector<std::string> previousSearchPaths_;
};

TEST_F(GameDataLookupTest, WordsBelow22ComeFromTheWordMessageRowAfterTheirNumber) {
    RowList messages;
    // Row ids start at 1 and word numbers at 0, so word n is found in row n + 1 and the last
    // downloaded word, number 21, needs row 22.
    for (int id = 1; id <= 22; ++id) {
        messages.push_back({std::to_string(id), "message row " + std::to_string(id)});
    }
    writeMaster(sqliteDAO::kTableWordMessage, messages);

    EXPECT_EQ(model().getWord(GameData::kWordUnused0), "message row 1");
    EXPECT_EQ(model().getWord(GameData::kWordShareText), "message row 2");
    EXPECT_EQ(model().getWord(GameData::kWordLicensePage), "message row 22");
}

TEST_F(GameDataLookupTest, WordsFrom22ComeFromTheLocalDictionary) {
    // The table has a row too, so a word wrongly looked up there would not give the dictionary's
    // text.
    writeMaster(sqliteDAO::kTableWordMessage, {{"1", "downloaded"}});
    writeDictionary(kDictionary);

    EXPECT_EQ(model().getWord(GameData::kWordHttpError), "Could not reach the server.");
    EXPECT_EQ(model().getWord(GameData::kWordMustUpdate), "Please update the app.");
    EXPECT_EQ(model().getWord(GameData::kWordLackOfLv), "Level too low.");
}

TEST_F(GameDataLookupTest, MissingWordsReadAsEmptyTexts) {
    writeDictionary(kDictionary);
    engine::LogCapture log;

    // Its key is not in kDictionary, although the file and its word section exist.
    EXPECT_EQ(model().getWord(GameData::kWordPushUfo), "");
    EXPECT_EQ(model().getWord(GameData::kWordNoLevel), "");
    // The log names the key that was not found, which is how a gap in the dictionary can be
    // noticed.
    EXPECT_TRUE(log.contains("no_level"));
    // Numbers that match no word, above and below the range, must give an empty text as well.
    EXPECT_EQ(model().getWord(static_cast<GameData::kWord>(36)), "");
    EXPECT_EQ(model().getWord(static_cast<GameData::kWord>(-1)), "");
}

TEST_F(GameDataLookupTest, WordsWithoutTheDictionaryFileAreEmpty) {
    EXPECT_EQ(model().getWord(GameData::kWordHttpError), "");
}

TEST_F(GameDataLookupTest, TheDictionaryIsReadOnEveryCall) {
    writeDictionary(kDictionary);
    EXPECT_EQ(model().getWord(GameData::kWordGenderMale), "boy");
    // Replaces the whole file without resetting the model, so the new text can only come from a
    // fresh read.
    writeDictionary(R"(<?xml version="1.0"?><plist version="1.0"><dict><key>jp</key><dict>
        <key>word</key><dict><key>gender_male</key><string>lad</string></dict></dict></dict></plist>)");
    EXPECT_EQ(model().getWord(GameData::kWordGenderMale), "lad");
}

TEST_F(GameDataLookupTest, SdkSettingsComeFromTheAndroidSection) {
    writeDictionary(kDictionary);

    const engine::ValueMap services = model().getSdkList();
    // Counts adstir and nend, the two services under jp, sdk, android; the values inside them are
    // not counted.
    EXPECT_EQ(services.size(), 2u);
    EXPECT_EQ(model().getSdkValue("adstir", "media"), "MEDIA-1");
    EXPECT_EQ(model().getSdkValue("nend", "spot"), "123456");
    EXPECT_EQ(model().getSdkValue("adstir", "missing"), "");
    // An unknown service gives an empty text, just as an unknown key inside a known service does.
    EXPECT_EQ(model().getSdkValue("missing", "media"), "");
}

TEST_F(GameDataLookupTest, SdkListWithoutTheFileIsEmpty) {
    EXPECT_TRUE(model().getSdkList().empty());
    EXPECT_EQ(model().getSdkValue("adstir", "media"), "");
}

TEST_F(GameDataLookupTest, GenderReadsFemaleForFOrANonZeroNumber) {
    // Letters count in either case. Any text that is neither F nor a nonzero number, the empty one
    // included, falls back to male.
    const std::pair<const char*, GameData::kSex> cases[] = {
        {"F", GameData::kSexFemale}, {"f", GameData::kSexFemale}, {"1", GameData::kSexFemale},
        {"2", GameData::kSexFemale}, {"M", GameData::kSexMale},   {"0", GameData::kSexMale},
        {"", GameData::kSexMale},
    };
    for (const auto& [sex, expected] : cases) {
        SCOPED_TRACE(sex);
        // Column 2 holds the sex; each round replaces the one row of the table.
        writeCharaRow({{0, "1"}, {2, sex}});
        EXPECT_EQ(model().getCharaGender(1), expected);
    }
}

TEST_F(GameDataLookupTest, GenderTextAndColourFollowTheSex) {
    writeDictionary(kDictionary);
    EXPECT_EQ(model().getCharaGenderText(GameData::kSexMale), "boy");
    EXPECT_EQ(model().getCharaGenderText(GameData::kSexFemale), "girl");
    EXPECT_EQ(model().getCharaGenderColor(GameData::kSexFemale), (engine::Color3B{255, 100, 191}));
    EXPECT_EQ(model().getCharaGenderColor(GameData::kSexMale), (engine::Color3B{99, 176, 254}));
    // 7 is neither sex, so the colour falls back to black.
    EXPECT_EQ(model().getCharaGenderColor(7), engine::Color3B::BLACK);
}

TEST_F(GameDataLookupTest, TypeLettersAreCaseSensitive) {
    // Only the capitals T, G and R count; a small letter gives 0 here, whereas the gender accepts
    // a small f.
    const std::pair<const char*, int> cases[] = {
        {"T", 1}, {"G", 2}, {"R", 3}, {"r", 0}, {"g", 0}, {"", 0}, {"N", 0},
    };
    for (const auto& [letter, expected] : cases) {
        SCOPED_TRACE(letter);
        writeCharaRow({{0, "1"}, {1, letter}});
        EXPECT_EQ(model().getCharaType(1), expected);
    }
}

TEST_F(GameDataLookupTest, MoveInfoReadsTheWayOfWalkingAndItsNumbers) {
    // The texts are compared as stored, so this source must keep its UTF-8 encoding. An empty cell
    // gives the same 0 as the first way of walking.
    const std::pair<const char*, int> cases[] = {
        {"定速", 0}, {"二段階", 1}, {"小刻み", 2}, {"", 0}};
    for (const auto& [walk, expected] : cases) {
        SCOPED_TRACE(walk);
        // Columns 14 to 17 fill type, a, b and k in this order; three different numbers make a
        // mix-up visible.
        writeCharaRow({{0, "1"}, {14, walk}, {15, "30"}, {16, "4"}, {17, "12"}});
        const GameData::CharaMoveInfo info = model().getCharaMoveInfo(1);
        EXPECT_EQ(info.type, expected);
        EXPECT_EQ(info.a, 30);
        EXPECT_EQ(info.b, 4);
        EXPECT_EQ(info.k, 12);
    }
}

TEST_F(GameDataLookupTest, ResidentTextsAndPaths) {
    // The cell "5,,8" has an empty part between its commas, which must be dropped and not read as
    // resident 0.
    writeCharaRow({{0, "3"},
                   {7, "5,,8"},
                   {10, "chara/c3.csb"},
                   {11, "t3.png"},
                   {12, "s3.png"},
                   {21, "10:00"},
                   {22, "18:00"},
                   {23, "2015/12/24"},
                   {24, "0"}});
    // The row holds the id, then name, note and hint.
    writeMaster(sqliteDAO::kTableWordChara, {{"3", "Mimi", "Likes stars", "Tap often"}});
    GameData& data = model();

    EXPECT_EQ(data.getCharaName(3), "Mimi");
    EXPECT_EQ(data.getCharaNote(3), "Likes stars");
    EXPECT_EQ(data.getCharaHint(3), "Tap often");
    EXPECT_EQ(data.getCharaFriendID(3), (std::vector<int>{5, 8}));
    // The tables store bare file names or short paths, and each getter puts its own folder in
    // front.
    EXPECT_EQ(data.getCharaImage(3), "csb/chara/c3.csb");
    EXPECT_EQ(data.getCharaThumbnailImage(3), "material/thumbnail/t3.png");
    EXPECT_EQ(data.getCharaSilhouette(3), "material/main_chara_lock/s3.png");
    EXPECT_EQ(data.getCharaSTime(3), "10:00");
    EXPECT_EQ(data.getCharaETime(3), "18:00");
    EXPECT_EQ(data.getCharaSDate(3), "2015/12/24");
    EXPECT_EQ(data.getCharaEDate(3), "0");
}

TEST_F(GameDataLookupTest, AResidentWithoutRowsReadsAsEmptyAndZero) {
    GameData& data = model();
    EXPECT_EQ(data.getCharaName(9), "");
    EXPECT_EQ(data.getCharaType(9), 0);
    EXPECT_EQ(data.getCharaGender(9), GameData::kSexMale);
    EXPECT_TRUE(data.getCharaFriendID(9).empty());
    // Without a row only the folder is left, so a missing image is not an empty text and a caller
    // cannot detect it with empty().
    EXPECT_EQ(data.getCharaImage(9), "csb/");
    EXPECT_EQ(data.getCharaPhrase(9), "");
    EXPECT_EQ(data.getBadgeName(9, 1), "");
    EXPECT_FLOAT_EQ(data.getCharaMoveDistance(), 0.0f);
}

TEST_F(GameDataLookupTest, PhraseIsChosenByTheRandomDraw) {
    // Row 2 belongs to resident 5 and must not take part in the choice.
    writeMaster(sqliteDAO::kTableWordPhrase, {{"1", "4", "Hello"},
                                              {"2", "5", "Other resident"},
                                              {"3", "4", "Good night"},
                                              {"4", "4", "Stars!"}});
    // Resident 4 has three phrases, so a draw is scaled by 3: 0.4 gives 1.2 and the second phrase,
    // 0.7 gives 2.1 and the third. A draw of 1.0 would give 3, past the end, and must be held at
    // the last phrase.
    const std::pair<double, const char*> cases[] = {
        {0.0, "Hello"}, {0.4, "Good night"}, {0.7, "Stars!"}, {1.0, "Stars!"}};
    for (const auto& [draw, expected] : cases) {
        SCOPED_TRACE(draw);
        engine::queueRandom01({draw});
        EXPECT_EQ(model().getCharaPhrase(4), expected);
    }
}

TEST_F(GameDataLookupTest, BadgeWordsMatchResidentAndBadgeNumber) {
    // The second cell is the resident and the third the badge number. Both must match, since badge
    // 1 exists for residents 4 and 5.
    writeMaster(sqliteDAO::kTableWordBadge, {{"1", "4", "1", "Bronze", "First steps"},
                                             {"2", "4", "2", "Silver", "Getting there"},
                                             {"3", "5", "1", "Other", "Not this one"}});
    EXPECT_EQ(model().getBadgeName(4, 2), "Silver");
    EXPECT_EQ(model().getBadgeNote(4, 1), "First steps");
    EXPECT_EQ(model().getBadgeName(4, 3), "");
}

TEST_F(GameDataLookupTest, TutorialMessagesFollowTheRequestMode) {
    // The third column marks the messages that remain when the request mode is on.
    const std::vector<std::string> columns = {"id", "phase", "in_review", "page", "message"};
    writeMaster(sqliteDAO::kTableWordTutorial, columns,
                {{"1", "1", "0", "1", "Welcome"},
                 {"2", "1", "1", "2", "Tap the planet"},
                 {"3", "2", "1", "1", "A resident"}});
    GameData& data = model();
    // With the request mode off the mark is ignored, and both messages of phase 1 come back.
    EXPECT_EQ(data.getTutorialMessage(1), (std::vector<std::string>{"Welcome", "Tap the planet"}));
    EXPECT_TRUE(data.getTutorialMessage(7).empty());

    writeMaster(sqliteDAO::kTableBase, {{"1", "0", "on", "0", "0"}});
    // Takes the new base row into the model; only then do the messages follow the request mode.
    data.loadBaseDB();
    ASSERT_TRUE(data.isRequestMode());
    EXPECT_EQ(data.getTutorialMessage(1), (std::vector<std::string>{"Tap the planet"}));
}

TEST_F(GameDataLookupTest, OnOffFlagsReadOnOrANonZeroNumber) {
    // "on" counts in any mix of capitals. "yes" is neither that nor a number other than zero, so
    // it reads as off.
    const std::pair<const char*, bool> cases[] = {
        {"on", true},   {"ON", true}, {"On", true}, {"2", true},    {"1", true},
        {"off", false}, {"0", false}, {"", false},  {"yes", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(GameData::parceOnOffFlag(text), expected);
    }
}

TEST_F(GameDataLookupTest, BaseRowFlags) {
    // The last three cells are the request mode, the enforced update and the debug read, in that
    // order.
    writeMaster(sqliteDAO::kTableBase, {{"1", "0", "off", "ON", "1"}});
    GameData& data = model();
    // Still false although the row already says ON, because the flags change only with loadBaseDB.
    EXPECT_FALSE(data.isEnforceUpdate());
    data.loadBaseDB();
    EXPECT_FALSE(data.isRequestMode());
    EXPECT_TRUE(data.isEnforceUpdate());
    EXPECT_TRUE(data.getDbgMasterRead());
}

// One comparison: the version of the app, that of the document kept on the phone and that of the
// document on the server.
struct VersionCase {
    const char* app;
    const char* local;
    const char* server;
    GameData::kResultMasterCheck expected;
};

TEST_F(GameDataLookupTest, CheckMasterVerComparesAppLocalAndServerVersions) {
    // With app 1.2.0, a server document newer in the third number means an update, one newer in
    // the second also suggests a new app, and one newer in the first demands it. A server document
    // that is newer than the local one but behind the app's first two numbers, such as 1.1.5,
    // reads as old. If it is not newer than the local one, as with local 2.0.0 and server 1.9.0,
    // the result is the latest.
    const VersionCase cases[] = {
        {"1.2.0", "1.2.3", "1.2.3", GameData::kResultLatest},
        {"1.2.0", "1.2.3", "1.2.4", GameData::kResultUpdate},
        {"1.2.0", "1.2.3", "1.3.0", GameData::kResultUpdateSuggestApp},
        {"1.2.0", "1.3.0", "1.3.0", GameData::kResultSuggestApp},
        {"1.2.0", "1.2.3", "2.0.0", GameData::kResultMustUpdateApp},
        {"1.2.0", "0.9.0", "0.9.5", GameData::kResultMasterOld},
        {"1.2.0", "1.1.0", "1.1.5", GameData::kResultMasterOld},
        {"1.2.0", "0.0.0", "1.3.1", GameData::kResultUpdateSuggestApp},
        {"1.2.0", "1.4.0", "1.3.0", GameData::kResultLatest},
        {"1.2.0", "1.3.2", "1.3.1", GameData::kResultSuggestApp},
        {"1.2.0", "0.0.0", "1.2.0", GameData::kResultUpdate},
        {"1.2.0", "1.2.5", "1.2.4", GameData::kResultLatest},
        {"2.0.0", "1.5.0", "1.6.0", GameData::kResultMasterOld},
        {"2.0.0", "2.0.0", "1.9.0", GameData::kResultLatest},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "app " << c.app << " local " << c.local << " server " << c.server);
        // Drops the model of the round before, so that each case starts with its own app version.
        GameData::resetInstanceForTesting();
        host().setAppVersion(c.app);
        // The word row stands first with 9.9.9, which would demand a new app if the lookup by name
        // took the wrong row.
        writeMaster(sqliteDAO::kTableSubmaster,
                    {{"1", "word", "9.9.9"}, {"2", "setting", c.server}});
        EXPECT_EQ(model().checkMasterVer("setting", c.local), c.expected);
    }
}

TEST_F(GameDataLookupTest, CheckMasterVerWithoutAServerRowReadsAsLatest) {
    writeMaster(sqliteDAO::kTableSubmaster, {{"1", "setting", "1.2.4"}});
    engine::LogCapture log;
    // Without a server row there is nothing to compare with, so the caller is told that no update
    // is needed, and only the log shows the gap.
    EXPECT_EQ(model().checkMasterVer("word", "1.0.0"), GameData::kResultLatest);
    EXPECT_TRUE(log.contains("no submaster row for word"));
}

TEST_F(GameDataLookupTest, SettingAndWordChecksUseTheStoredVersions) {
    writeMaster(sqliteDAO::kTableSubmaster, {{"1", "setting", "1.2.4"}, {"2", "word", "1.2.0"}});
    GameData& data = model();
    // Makes the current submaster versions the stored ones. Writing the table again afterwards
    // plays the part of a newer server list.
    data.loadMaster();
    writeMaster(sqliteDAO::kTableSubmaster, {{"1", "setting", "1.2.5"}, {"2", "word", "1.2.0"}});
    EXPECT_EQ(data.checkSettingMaster(), GameData::kResultUpdate);
    EXPECT_EQ(data.checkWordMaster(), GameData::kResultLatest);
}

// Adds three planet grades with their texts to the lookup tests; there is no fourth, so grade 3 is
// the highest.
class GameDataPlanetRowsTest : public GameDataLookupTest {
protected:
    void SetUp() override {
        RowList planets;
        for (int grade = 1; grade <= 3; ++grade) {
            const std::string g = std::to_string(grade);
            // Nearly every cell contains its grade, so a value from the wrong row shows. Grade 2
            // gives -200.5 in column 12, 240 in column 14 and 0.2 in column 15; only column 16 is
            // the same for all.
            planets.push_back(makeRow(27, {{0, g},
                                           {3, std::to_string(grade * 2)},
                                           {12, "-" + g + "00.5"},
                                           {14, g + "40"},
                                           {15, "0." + g},
                                           {16, "0.25"},
                                           {17, g + ".5"},
                                           {18, "planet_" + g + ".png"},
                                           {19, "btn_" + g + ".png"},
                                           {26, "area_" + g + ".tmx"}}));
        }
        writeMaster(sqliteDAO::kTablePlanet, planets);
        writeMaster(
            sqliteDAO::kTableWordPlanet,
            {{"1", "Pebble", "A small rock"}, {"2", "Moon", "Round"}, {"3", "Giant", "Very big"}});
    }
};

TEST_F(GameDataPlanetRowsTest, RowsOfTheStoredGradeAndTheNext) {
    setPlayer("planetGrade = 2");
    GameData& data = model();
    EXPECT_EQ(data.getPlanetGrade(GameData::kGradeStatusNow), 2);
    EXPECT_EQ(data.getPlanetGrade(GameData::kGradeStatusNext), 3);
    // 5 is neither the present nor the next status, so it gives an empty row.
    EXPECT_TRUE(data.preprocessForPlanetData(5).empty());
    EXPECT_EQ(data.getPlanetName(GameData::kGradeStatusNow), "Moon");
    EXPECT_EQ(data.getPlanetDescription(GameData::kGradeStatusNext), "Very big");
    // A plain number is a grade and not a status: 1 gives Pebble even though the stored grade is
    // 2.
    EXPECT_EQ(data.getPlanetName(1), "Pebble");
    EXPECT_FLOAT_EQ(data.getPlanetDefPosY(), -200.5f);
    EXPECT_FLOAT_EQ(data.getPlanetFeverCharaY(), -200.5f);
    EXPECT_FLOAT_EQ(data.getPlanetDefScale(), 0.2f);
    EXPECT_FLOAT_EQ(data.getPlanetMinScale(), 0.25f);
    EXPECT_FLOAT_EQ(data.getPlanetMaxScale(), 2.5f);
    // Column 3 holds twice the grade, so grade 2 gives 4.
    EXPECT_EQ(data.getPlanetMaxLineCount(), 4);
    EXPECT_EQ(data.getStringValPlanet(18, GameData::kGradeStatusNext), "planet_3.png");
    // A column past the end of the row reads as an empty text.
    EXPECT_EQ(data.getStringValPlanet(99, GameData::kGradeStatusNow), "");
    EXPECT_FLOAT_EQ(data.getPlanetGradeupPosY(3), 340.0f);
}

TEST_F(GameDataPlanetRowsTest, AtTheHighestGradeTheNextRowIsEmpty) {
    setPlayer("planetGrade = 3");
    GameData& data = model();
    EXPECT_EQ(data.getPlanetGrade(GameData::kGradeStatusNow), 3);
    EXPECT_TRUE(data.preprocessForPlanetData(GameData::kGradeStatusNext).empty());
    // The next grade is 0 here, not 4 and not 3 again, so callers can tell that there is nothing
    // above.
    EXPECT_EQ(data.getPlanetGrade(GameData::kGradeStatusNext), 0);
    EXPECT_EQ(data.getPlanetName(GameData::kGradeStatusNext), "");
}

TEST_F(GameDataPlanetRowsTest, ReadsByStatusFollowTheStoredGradeWhileTheNextRowIsEmpty) {
    setPlayer("planetGrade = 3");
    GameData& data = model();
    // This first read happens at the highest grade, where the next row is empty. The change to
    // grade 1 below must show at once, without a reload.
    EXPECT_EQ(data.getPlanetGrade(GameData::kGradeStatusNow), 3);
    setPlayer("planetGrade = 1");
    EXPECT_EQ(data.getPlanetGrade(GameData::kGradeStatusNow), 1);
}

TEST_F(GameDataPlanetRowsTest, ImagePathsOfAGrade) {
    GameData& data = model();
    EXPECT_EQ(data.getAreaMapTip(2), "tmx/area_2.tmx");
    EXPECT_EQ(data.getPlanetGradeImage(1), "material/planet/main/planet_1.png");
    EXPECT_EQ(data.getPlanetBtnImage(3), "material/planet/shop_btn/btn_3.png");
    // An unknown grade leaves the bare folder, as with the resident images.
    EXPECT_EQ(data.getPlanetGradeImage(8), "material/planet/main/");
}

TEST_F(GameDataLookupTest, CreateCasheReloadsEveryCachedTable) {
    writeMaster(sqliteDAO::kTableWordPlanet, {{"1", "Old name", ""}});
    writeMaster(sqliteDAO::kTableSettings, {makeRow(11, {{0, "1"}, {10, "120"}})});
    // Changes the table behind the cache, so the model keeps the old name for now. The 0 is the
    // result code of success, not a count of rows.
    ASSERT_EQ(sqliteDAO::getInstance(sqliteDAO::kTableWordPlanet)
                  ->updateBySentence("col1 = 'New name'", "id = 1"),
              0);
    ASSERT_EQ(
        sqliteDAO::getInstance(sqliteDAO::kTableSettings)->updateBySentence("col10 = '80'", ""), 0);
    GameData& data = model();
    // The old name proves that the answer comes from memory; without this check the reload below
    // would prove nothing.
    EXPECT_EQ(data.getPlanetName(1), "Old name");

    engine::LogCapture log;
    data.createCashe();
    EXPECT_TRUE(log.hasLine("GameData::createCashe - Done!!"));
    EXPECT_EQ(data.getPlanetName(1), "New name");
    // Column 10 went from 120 to 80 in the table, and the reload brings in the settings along with
    // the words.
    EXPECT_FLOAT_EQ(data.getCharaMoveDistance(), 80.0f);
}

TEST_F(GameDataLookupTest, DumpsLogEveryRowBetweenMarkers) {
    GameData& data = model();
    engine::LogCapture log;
    data.dumpRecord({"1", "a", "b"});
    data.dumpAllRecord({{"1", "x"}, {"2", "y"}});
    // The whole log is compared in order, so a dump may write nothing else, and the line breaks
    // inside the markers count too.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "\n[dumpRecord] -------------------------------->",
                               "1, a, b",
                               "[dumpRecord] <--------------------------------\n",
                               "\n[dumpAllRecord] -------------------------------->",
                               "1, x",
                               "2, y",
                               "[CacheDAO][dump] <--------------------------------\n",
                           }));
}

} // namespace
