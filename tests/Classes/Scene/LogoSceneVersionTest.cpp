// Boot tests of the version rules: data too old for the app and the app too old for the data stop
// the boot with their message, a newer app is suggested and the boot goes on, the forced update
// opens the store page when its message closes, and the debug flag fetches everything quietly.
// The app is version 1.2.0 (the model fixture's).
#include "Classes/Module/ApiCenter.h"
#include "Classes/Module/GameData.h"
#include "tests/Classes/Scene/LogoSceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>

namespace boottest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Outcome = LogoScene::Outcome;

// Column read from row 1 of the planet table in the debug test, where the value "7" shows that the
// new setting document was taken into the master data.
constexpr int kPlanetTapStarColumn = 1;

class LogoSceneVersionTest : public LogoSceneFixture {};

// A later start whose stored and served versions stop the boot.
struct RefusalCase {
    // Becomes the end of the generated test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* storedVersion;
    const char* serverVersion;
    GameData::kWord message;
    Outcome outcome;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure would print the raw bytes of the case.
void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

class LogoSceneRefusalTest : public LogoSceneFixture,
                             public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LogoSceneRefusalTest, ShowsItsMessageFetchesNothingMoreAndStays) {
    const RefusalCase& refusal = GetParam();
    // Each case uses one version for both fields of the content, so the two documents cannot
    // disagree. Storing and serving come before startBoot, because the boot reads both.
    storeEarlierRun({refusal.storedVersion, refusal.storedVersion});
    serveAll({refusal.serverVersion, refusal.serverVersion});

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();
    // A handover would show within this time: the suggestion test below sees one after 1.1 s.
    stepSeconds(2.0f);

    EXPECT_THAT(messages(), ElementsAre(word(refusal.message)));
    EXPECT_EQ(boot->getOutcome(), refusal.outcome);
    // The setting and word documents must be missing from the list, even in the 2.0.0 case, where
    // the server's data is newer than the stored data.
    EXPECT_THAT(requested(), UnorderedElementsAre(kMasterPath, kInstallAppPath));
    EXPECT_FALSE(model().getReady());
    EXPECT_EQ(mainScenesMade() + tutorialScenesMade(), 0);
}

// Against app 1.2.0, data 1.1.0 is behind by a minor version and data 2.0.0 is ahead by a major
// one. Data 1.3.0, ahead by a minor version, belongs to the suggestion cases and does not stop the
// boot.
INSTANTIATE_TEST_SUITE_P(
    Versions, LogoSceneRefusalTest,
    ::testing::Values(RefusalCase{"DataTooOldForTheApp", "1.1.0", "1.1.0", GameData::kWordMasterOld,
                                  Outcome::kMasterOld},
                      RefusalCase{"AppTooOldForTheData", "1.2.0", "2.0.0",
                                  GameData::kWordMustUpdate, Outcome::kMustUpdate}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(LogoSceneVersionTest, OfflineWithStoredDataTooOldForTheAppShowsMasterOld) {
    storeEarlierRun({"1.1.0", "1.1.0"});
    // Nothing is served and the address is changed before the boot starts, so the stored 1.1.0
    // alone has to lead to the refusal.
    ApiCenter::setBaseUrl(refusedBaseUrl());

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();
    stepSeconds(2.0f);

    EXPECT_THAT(messages(), ElementsAre(word(GameData::kWordMasterOld)));
    EXPECT_EQ(boot->getOutcome(), Outcome::kMasterOld);
    EXPECT_FALSE(model().getReady());
}

// A newer app exists: with the server's data of that app's minor version (result 2, downloaded)
// or with that data already stored (result 3).
struct SuggestionCase {
    const char* name;
    const char* storedVersion;
    // 4 is the two documents asked for at first plus the setting and word documents; 2 means that
    // the stored 1.3.0 data made the last two needless.
    int expectedRequests;
};
void PrintTo(const SuggestionCase& suggestion, std::ostream* out) {
    *out << suggestion.name;
}

class LogoSceneSuggestionTest : public LogoSceneFixture,
                                public ::testing::WithParamInterface<SuggestionCase> {};

TEST_P(LogoSceneSuggestionTest, SuggestsTheUpdateAndTheBootGoesOn) {
    storeEarlierRun({GetParam().storedVersion, GetParam().storedVersion});
    // Written before the boot because the scene expected at the end is the main one, not the
    // tutorial.
    setPlayer("tutorialPhase = 9");
    serveAll({"1.3.0", "1.3.0"});

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();
    stepSeconds(1.1f);

    EXPECT_THAT(messages(), ElementsAre(word(GameData::kWordSuggestUpdate)));
    // The std::string makes this a comparison of text, not of pointers. Stored 1.2.0 against
    // served 1.3.0 needs data and suggests the app; stored 1.3.0 just suggests the app.
    EXPECT_EQ(boot->getWorstCheck(), GetParam().storedVersion == std::string("1.2.0")
                                         ? GameData::kResultUpdateSuggestApp
                                         : GameData::kResultSuggestApp);
    EXPECT_EQ(static_cast<int>(requested().size()), GetParam().expectedRequests);
    EXPECT_EQ(boot->getOutcome(), Outcome::kHandedOver);
    EXPECT_EQ(arrivingSceneName(), kMainSceneName);
}

INSTANTIATE_TEST_SUITE_P(NewerApp, LogoSceneSuggestionTest,
                         ::testing::Values(SuggestionCase{"DataToDownload", "1.2.0", 4},
                                           SuggestionCase{"DataAlreadyStored", "1.3.0", 2}),
                         [](const ::testing::TestParamInfo<SuggestionCase>& info) {
                             return info.param.name;
                         });

TEST_F(LogoSceneVersionTest, ForcedUpdateOpensTheStorePageWhenItsMessageClosesAndGoesNoFurther) {
    storeEarlierRun({});
    MasterContent enforced;
    enforced.enforceUpdate = true;
    serveAll(enforced);

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();
    EXPECT_THAT(messages(), ElementsAre(word(GameData::kWordEnforceUpdate)));
    EXPECT_EQ(boot->getOutcome(), Outcome::kEnforceUpdate);
    // While the message is still open the store page must not have been asked for.
    EXPECT_THAT(host().callsNamed("onLaunchBrowser"), IsEmpty());

    host().closeMessageBox();
    // No frame is stepped after the close, so the launch has to happen within the close itself.
    // The assertion also guards the index 0 on the next line.
    ASSERT_EQ(host().callsNamed("onLaunchBrowser").size(), 1u);
    EXPECT_EQ(host().callsNamed("onLaunchBrowser")[0].args.at(0), word(GameData::kWordStorePage));
    // Two empty strings would satisfy the comparison above, so the address must be shown to have
    // content.
    EXPECT_NE(word(GameData::kWordStorePage), "");

    stepSeconds(2.0f);
    EXPECT_THAT(requested(), UnorderedElementsAre(kMasterPath, kInstallAppPath));
    EXPECT_FALSE(model().getReady());
    EXPECT_EQ(mainScenesMade() + tutorialScenesMade(), 0);
}

TEST_F(LogoSceneVersionTest, DebugMasterReadFetchesCurrentDocumentsWithoutAMessage) {
    storeEarlierRun({});
    MasterContent debug;
    debug.debugMasterRead = true;
    serveAll(debug);
    // Comes after serveAll so that this document answers the setting request instead of the one
    // served with the rest.
    server().serveFile(kSettingPath, fixturePath("setting_new.json"));

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();

    // The stored and served versions are the same defaults, so the last two requests come from the
    // debug flag and not from a version difference.
    EXPECT_THAT(requested(),
                UnorderedElementsAre(kMasterPath, kInstallAppPath, kSettingPath, kWordPath));
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(boot->getWorstCheck(), GameData::kResultLatest);
    EXPECT_EQ(boot->getOutcome(), Outcome::kStarted);
    EXPECT_EQ(masterCell(sqliteDAO::kTablePlanet, 1, kPlanetTapStarColumn), "7");
}

TEST_F(LogoSceneVersionTest, DebugMasterReadGoesOnEvenWhenTheDataIsTooOldForTheApp) {
    // The last two values are the flags: forced update off, debug read on. The same 1.1.0 pair
    // without the debug flag ends in kMasterOld above.
    MasterContent debug{"1.1.0", "1.1.0", false, true};
    storeEarlierRun(debug);
    serveAll(debug);

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();

    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(boot->getOutcome(), Outcome::kStarted);
}

} // namespace
} // namespace boottest
