// GameData lookups: residents' master data and words, badge and tutorial texts, image paths, the
// words and advertising settings of the local dictionary, the version check of the stored master
// documents and the flags of the base row. Every read goes by column index; a missing row or
// column reads as an empty text, and so as 0.
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/CountConversion.h"
#include "Classes/Module/GameData.h"
#include "Classes/UI/LayoutUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Word numbers below this are row positions in the message table; from here on they index the key
// list. Word 22 takes key 0, "http_error", and word 39 takes key 17, "capture_failed", the last
// one.
constexpr int kFirstDictionaryWord = 22;
constexpr const char* kDictionaryFile = "plist/info.plist";

std::string toUpper(std::string text) {
    // The parameter is unsigned because std::toupper is undefined for negative values, which the
    // bytes of non-ASCII text can be in a plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char character) {
        return static_cast<char>(std::toupper(character));
    });
    return text;
}

// The entry `key` of a dictionary value, or an empty map when it is missing or no dictionary.
const engine::ValueMap& entryMap(const engine::ValueMap& map, const std::string& key) {
    // Static, because the function returns a reference: a map local to the call would be gone
    // before the caller could search it.
    static const engine::ValueMap empty;
    const auto found = map.find(key);
    // The result can refer into the given map, so a caller has to keep the outermost dictionary in
    // a variable for as long as it uses the entry.
    return found == map.end() ? empty : found->second.asValueMap();
}

std::string charaText(int id, int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableChara)->getOneDataById(id, column);
}

// The planet grade itself is the row id, so grade 3 reads row 3.
std::string planetText(int grade, int column) {
    return CacheDAO::getInstance(sqliteDAO::kTablePlanet)->getOneDataById(grade, column);
}

std::string wordCharaText(int id, int column) {
    return CacheDAO::getInstance(sqliteDAO::kTableWordChara)->getOneDataById(id, column);
}

std::string badgeWord(int id, int badgeNumber, int column) {
    // A badge text is found by the pair of resident and badge number, not by row id. If several
    // rows match, the first one is used.
    const RowList rows =
        CacheDAO::getInstance(sqliteDAO::kTableWordBadge)
            ->getDataByCondition({{WordBadgeColumn::kCharaId, std::to_string(id)},
                                  {WordBadgeColumn::kBadgeNumber, std::to_string(badgeNumber)}});
    return rows.empty() ? std::string() : rowCell(rows.front(), column);
}

} // namespace

std::string GameData::getCharaName(int id) {
    return wordCharaText(id, WordCharaColumn::kName);
}

std::string GameData::getCharaNote(int id) {
    return wordCharaText(id, WordCharaColumn::kNote);
}

std::string GameData::getCharaHint(int id) {
    return wordCharaText(id, WordCharaColumn::kHint);
}

std::string GameData::getCharaSTime(int id) {
    return charaText(id, CharaColumn::kStartTime);
}

std::string GameData::getCharaETime(int id) {
    return charaText(id, CharaColumn::kEndTime);
}

std::string GameData::getCharaSDate(int id) {
    return charaText(id, CharaColumn::kStartDate);
}

std::string GameData::getCharaEDate(int id) {
    return charaText(id, CharaColumn::kEndDate);
}

int GameData::getCharaType(int id) {
    return typeOfKind(charaText(id, CharaColumn::kKind));
}

// Only capital "T", "G" and "R" name a kind; every other letter is an ordinary resident.
GameData::kCharaType GameData::typeOfKind(const std::string& letter) {
    if (letter == "T") {
        return kCharaTypeSpecial;
    }
    if (letter == "G") {
        return kCharaTypeGuest;
    }
    if (letter == "R") {
        return kCharaTypeReview;
    }
    return kCharaTypeNormal;
}

bool GameData::isGuestType(int type) {
    // Review residents count as guests here, although getCharaType keeps the two kinds apart.
    return type == kCharaTypeGuest || type == kCharaTypeReview;
}

GameData::kSex GameData::getCharaGender(int id) {
    // Upper-casing lets "f" count like "F", and a non-zero number also means female. Everything
    // else, including the empty text of an unknown resident, falls through to male.
    const std::string sex = toUpper(charaText(id, CharaColumn::kSex));
    if (sex == "F" || std::atoi(sex.c_str()) != 0) {
        return kSexFemale;
    }
    return kSexMale;
}

std::string GameData::getCharaGenderText(int sex) {
    // Any value other than kSexMale gets the female word, whereas getCharaGenderColor answers an
    // unknown value with black.
    return getWord(sex == kSexMale ? kWordGenderMale : kWordGenderFemale);
}

engine::Color3B GameData::getCharaGenderColor(int sex) {
    switch (sex) {
    case kSexFemale:
        return {255, 100, 191};
    case kSexMale:
        return {99, 176, 254};
    default:
        return engine::Color3B::BLACK;
    }
}

GameData::CharaMoveInfo GameData::getCharaMoveInfo(int id) {
    const std::string walk = charaText(id, CharaColumn::kWalk);
    CharaMoveInfo info;
    // The match is on the exact text, so the master data has to hold the same bytes as these
    // literals. Any other text leaves the type that CharaMoveInfo starts with.
    if (walk == "二段階") {
        info.type = 1;
    } else if (walk == "小刻み") {
        info.type = 2;
    }
    info.a = CountConversion::intOfText(charaText(id, CharaColumn::kWalkA));
    info.b = CountConversion::intOfText(charaText(id, CharaColumn::kWalkB));
    info.k = CountConversion::intOfText(charaText(id, CharaColumn::kWalkK));
    return info;
}

float GameData::getCharaMoveDistance() {
    const std::string text =
        CacheDAO::getInstance(sqliteDAO::kTableSettings)
            ->getOneDataById(SettingsColumn::kRowId, SettingsColumn::kMoveDistance);
    return static_cast<float>(std::atof(text.c_str()));
}

std::vector<int> GameData::getCharaFriendID(int id) {
    return LayoutUtil::split_int(charaText(id, CharaColumn::kFriends), ',');
}

// One draw chooses among the resident's phrases; a draw of exactly 1 takes the last phrase.
std::string GameData::getCharaPhrase(int id) {
    const RowList phrases =
        CacheDAO::getInstance(sqliteDAO::kTableWordPhrase)
            ->getDataByCondition({{WordPhraseColumn::kCharaId, std::to_string(id)}});
    // Without this return, size() - 1 would wrap round to the largest size_t and the index below
    // would reach into an empty list.
    if (phrases.empty()) {
        return {};
    }
    const double draw = engine::random01();
    const std::size_t last = phrases.size() - 1;
    // With three phrases a draw of 0.5 gives floor(1.5) = 1, the second phrase. A draw of 1 gives
    // 3, which min pulls back to index 2.
    const std::size_t index = std::min(
        last, static_cast<std::size_t>(std::floor(draw * static_cast<double>(phrases.size()))));
    return rowCell(phrases[index], WordPhraseColumn::kPhrase);
}

std::string GameData::getBadgeName(int id, int badgeNumber) {
    return badgeWord(id, badgeNumber, WordBadgeColumn::kName);
}

std::string GameData::getBadgeNote(int id, int badgeNumber) {
    return badgeWord(id, badgeNumber, WordBadgeColumn::kNote);
}

std::vector<std::string> GameData::getTutorialMessage(int phase) {
    char condition[64];
    // The condition is built from a column name constant and an int alone, so it needs no quoting.
    // snprintf cuts it at 63 characters, which a longer column name has to respect.
    std::snprintf(condition, sizeof condition, "%s = %d", WordTutorialColumn::kPhaseName, phase);
    std::string sentence = condition;
    // In request mode the phase is narrowed to the rows marked 1 in this column, so fewer
    // messages, or none, may come back.
    if (isRequestMode()) {
        sentence += std::string(" AND ") + WordTutorialColumn::kInReviewName + " = 1";
    }
    const RowList rows =
        sqliteDAO::getInstance(sqliteDAO::kTableWordTutorial)->getDataBySentence(sentence, 0);
    std::vector<std::string> messages;
    for (const Row& row : rows) {
        messages.push_back(rowCell(row, WordTutorialColumn::kMessage));
    }
    return messages;
}

std::string GameData::getAreaMapTip(int grade) {
    // A grade without a row gives the bare folder "tmx/", so testing the result for emptiness does
    // not reveal a missing row. The other path methods below behave the same way with their own
    // folders.
    return "tmx/" + planetText(grade, PlanetColumn::kAreaMap);
}

std::string GameData::getPlanetGradeImage(int grade) {
    return "material/planet/main/" + planetText(grade, PlanetColumn::kImage);
}

std::string GameData::getPlanetBtnImage(int grade) {
    return "material/planet/shop_btn/" + planetText(grade, PlanetColumn::kShopButtonImage);
}

std::string GameData::getCharaImage(int id) {
    return "csb/" + charaText(id, CharaColumn::kImage);
}

std::string GameData::getCharaThumbnailImage(int id) {
    return "material/thumbnail/" + charaText(id, CharaColumn::kThumbnail);
}

std::string GameData::getCharaSilhouette(int id) {
    return "material/main_chara_lock/" + charaText(id, CharaColumn::kSilhouette);
}

// Words up to 21 are downloaded; the later ones are fixed texts of the local dictionary, which is
// read on every call so that a changed file is seen.
const std::vector<std::string>& GameData::getDictionaryWordKeys() {
    // The position of a key is its word number minus 22, so inserting or reordering keys shifts
    // the words after it unless kWord changes along with them. Each key is looked up exactly as
    // spelled here.
    static const std::vector<std::string> keys = {"http_error",
                                                  "master_old",
                                                  "suggest_update",
                                                  "msut_update",
                                                  "enforce_update",
                                                  "contents_lv",
                                                  "contents_star",
                                                  "gender_male",
                                                  "gender_female",
                                                  "arrival_time",
                                                  "arrival_time_hour",
                                                  "no_level",
                                                  "lack_of_prev_badge",
                                                  "lack_of_lv",
                                                  "per_second",
                                                  "per_tap",
                                                  "rate_up",
                                                  "capture_failed"};
    return keys;
}

std::string GameData::getWord(kWord word) {
    if (word < kFirstDictionaryWord) {
        // Negative numbers are turned away here, before they can become a row id or, further down,
        // a huge unsigned index.
        if (word < 0) {
            return {};
        }
        // Words count from 0 and table rows from 1, so word 0 reads row 1 and word 21 reads row
        // 22.
        return CacheDAO::getInstance(sqliteDAO::kTableWordMessage)
            ->getOneDataById(word + 1, WordMessageColumn::kText);
    }
    const std::vector<std::string>& keys = getDictionaryWordKeys();
    const std::size_t keyIndex = static_cast<std::size_t>(word - kFirstDictionaryWord);
    // Word 40 gives index 18, equal to the number of keys, and ends here with a log entry and an
    // empty text.
    if (keyIndex >= keys.size()) {
        engine::log("GameData::getWord - no word number %d", static_cast<int>(word));
        return {};
    }
    const engine::ValueMap dictionary =
        engine::FileUtils::getInstance().getValueMapFromFile(kDictionaryFile);
    // A missing "jp" or "word" section becomes an empty map, so it ends in the same log entry as a
    // missing key.
    const engine::ValueMap& words = entryMap(entryMap(dictionary, "jp"), "word");
    const auto found = words.find(keys[keyIndex]);
    if (found == words.end()) {
        engine::log("GameData::getWord - %s has no word \"%s\"", kDictionaryFile,
                    keys[keyIndex].c_str());
        return {};
    }
    return found->second.asString();
}

engine::ValueMap GameData::getSdkList() {
    const engine::ValueMap dictionary =
        engine::FileUtils::getInstance().getValueMapFromFile(kDictionaryFile);
    // The section is returned by value because the dictionary it was found in is destroyed when
    // this method ends.
    return entryMap(entryMap(entryMap(dictionary, "jp"), "sdk"), "android");
}

std::string GameData::getSdkValue(const std::string& service, const std::string& key) {
    // The services stay in a local variable because the settings below refer into them. Each call
    // loads the dictionary file again through getSdkList.
    const engine::ValueMap services = getSdkList();
    const engine::ValueMap& settings = entryMap(services, service);
    const auto found = settings.find(key);
    if (found == settings.end()) {
        engine::log("GameData::getSdkValue - no setting %s of %s", key.c_str(), service.c_str());
        return {};
    }
    return found->second.asString();
}

// A document the server does not list cannot be newer than the stored one, so it reads as
// current.
GameData::kResultMasterCheck GameData::checkMasterVer(const std::string& name,
                                                      const std::string& localVersion) {
    const RowList rows = sqliteDAO::getInstance(sqliteDAO::kTableSubmaster)->getAllData();
    const auto record = std::find_if(rows.begin(), rows.end(), [&name](const Row& row) {
        // The size is tested first, so a row too short to hold a version is passed over and the
        // version cell read later exists.
        return row.size() > SubmasterColumn::kVersion && row[SubmasterColumn::kName] == name;
    });
    if (record == rows.end()) {
        engine::log("GameData::checkMasterVer - no submaster row for %s", name.c_str());
        return kResultLatest;
    }
    const Version app = parseVersion(appVersion_);
    const Version local = parseVersion(localVersion);
    const Version server = parseVersion((*record)[SubmasterColumn::kVersion]);

    // Stored and server documents both belong to an older major version than the app, so fetching
    // the server's would not help: app 3.0.0 with local 2.5.0 and server 2.6.0.
    if (local.major < app.major && server.major < app.major) {
        return kResultMasterOld;
    }
    if (app.major == server.major) {
        // The same case one level down: app 2.3.0 with local 2.1.0 and server 2.2.0.
        if (local.major == app.major && server.minor < app.minor && local.minor < app.minor) {
            return kResultMasterOld;
        }
        // From here the server's document is ahead of the app within the same major version, so
        // the answer depends on how far the stored document has got.
        if (server.minor > app.minor) {
            if (local.major < app.major) {
                return kResultUpdateSuggestApp;
            }
            if (local.major > server.major || local.minor > server.minor) {
                return kResultLatest;
            }
            if (local.minor < server.minor) {
                return kResultUpdateSuggestApp;
            }
            // With app 2.1.0 and server 2.2.1, a local 2.2.0 lacks only the patch and is updated;
            // a local 2.2.1 is already complete, which leaves the app as the part to renew.
            return local.patch < server.patch ? kResultUpdate : kResultSuggestApp;
        }
    } else if (app.major < server.major) {
        // A newer major version on the server decides alone; the stored version plays no part.
        return kResultMustUpdateApp;
    }
    // The app is not behind the server in major or minor version here, so only the documents are
    // compared: local 2.3.0 against server 2.3.4 gives kResultUpdate, equal versions give
    // kResultLatest.
    return isVersionLower(local, server) ? kResultUpdate : kResultLatest;
}

GameData::kResultMasterCheck GameData::checkSettingMaster() {
    return checkMasterVer("setting", getSettingVersion());
}

GameData::kResultMasterCheck GameData::checkWordMaster() {
    return checkMasterVer("word", getWordVersion());
}

bool GameData::parceOnOffFlag(const std::string& text) {
    // "on" in any letter case and any non-zero number switch a flag on. An empty text, "0" and
    // words such as "true" leave it off, since atoi reads them as 0.
    return toUpper(text) == "ON" || std::atoi(text.c_str()) != 0;
}

GameData::Version GameData::parseVersion(const std::string& text) {
    Version version;
    LayoutUtil::parseVer(text, &version.major, &version.minor, &version.patch);
    return version;
}

bool GameData::isVersionLower(const Version& version, const Version& than) {
    // A lower part counts only when the parts above it are equal, so 1.9.9 is lower than 2.0.0.
    // Equal versions are not lower.
    if (version.major != than.major) {
        return version.major < than.major;
    }
    if (version.minor != than.minor) {
        return version.minor < than.minor;
    }
    return version.patch < than.patch;
}

bool GameData::isRequestMode() {
    // An empty base row reads as an empty text, so this flag and the two below are off until a row
    // with them is held. getTutorialMessage filters its rows by this one.
    return parceOnOffFlag(rowCell(baseRow_, BaseColumn::kRequestMode));
}

bool GameData::isEnforceUpdate() {
    return parceOnOffFlag(rowCell(baseRow_, BaseColumn::kEnforceUpdate));
}

bool GameData::getDbgMasterRead() {
    return parceOnOffFlag(rowCell(baseRow_, BaseColumn::kDbgMasterRead));
}
