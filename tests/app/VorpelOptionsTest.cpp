// Tests of the game executable's command line: the defaults taken from the environment (data
// directory, master URL, window or headless), the flag that wins over the environment, and the
// refusals of values the run could not use.
#include "app/vorpel/VorpelOptions.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace {

// Runs the command-line parser against a made-up environment held in a map, so no result depends
// on the variables of the machine running the tests. A test edits the map, parses a list of
// arguments, then reads either the options or, after a refusal, the reason left in the fixture.
// The same map later answers whether a window is wanted. GoogleTest builds a new fixture for each
// test, so edits last only until the test ends, but within one test they add up and the order of
// the steps matters.
class VorpelOptionsTest : public ::testing::Test {
protected:
    std::optional<VorpelOptions> parse(const std::vector<std::string>& arguments) {
        // Cleared first so that a reason left by an earlier refusal in the same test cannot
        // satisfy a check on this call.
        error_.clear();
        return VorpelOptionsParser::parse(arguments, environment(), error_);
    }
    // The lambda holds the fixture's pointer and looks names up when called, so it must not
    // outlive the test. An absent name gives nullopt, which stays distinct from a variable set to
    // an empty string.
    VorpelOptionsParser::Environment environment() const {
        return [this](const std::string& name) -> std::optional<std::string> {
            const auto found = variables_.find(name);
            return found == variables_.end() ? std::nullopt
                                             : std::optional<std::string>(found->second);
        };
    }

    // HOME is set from the start because a parse without --data-dir needs a place to derive the
    // data directory from.
    std::map<std::string, std::string> variables_{{"HOME", "/home/player"}};
    std::string error_;
};

TEST_F(VorpelOptionsTest, TheDataDirectoryFollowsXdgAndTheFlagWins) {
    EXPECT_EQ(parse({})->dataDir, "/home/player/.local/share/vorpel/");

    variables_["XDG_DATA_HOME"] = "/data/xdg";
    EXPECT_EQ(parse({})->dataDir, "/data/xdg/vorpel/");

    variables_["XDG_DATA_HOME"] = "relative/xdg";
    EXPECT_EQ(parse({})->dataDir, "/home/player/.local/share/vorpel/")
        << "a relative XDG_DATA_HOME is ignored";

    // The directory gains a closing slash when the argument has none: /tmp/save becomes
    // /tmp/save/.
    EXPECT_EQ(parse({"--data-dir", "/tmp/save"})->dataDir, "/tmp/save/");

    // With neither HOME nor XDG_DATA_HOME there is nothing to derive a directory from, so the
    // parse is refused and the message points to the flag, which is then enough by itself.
    variables_.clear();
    EXPECT_FALSE(parse({}));
    EXPECT_NE(error_.find("--data-dir"), std::string::npos);
    EXPECT_EQ(parse({"--data-dir", "/tmp/save"})->dataDir, "/tmp/save/");
}

TEST_F(VorpelOptionsTest, TheMasterUrlFlagWinsOverTheEnvironment) {
    EXPECT_EQ(parse({})->masterUrl, "") << "the build setting is used";
    variables_["VORPEL_MASTER_URL"] = "http://127.0.0.1:8080/";
    EXPECT_EQ(parse({})->masterUrl, "http://127.0.0.1:8080/");
    EXPECT_EQ(parse({"--master-url", "https://cdn.example.org/vorpel/"})->masterUrl,
              "https://cdn.example.org/vorpel/");
}

TEST_F(VorpelOptionsTest, MasterUrlsNeedAKnownSchemeAndAHostOrAPath) {
    for (const char* usable :
         {"file:///srv/vorpel/", "http://127.0.0.1:8080/", "HTTPS://cdn/x/", "http://localhost"}) {
        EXPECT_TRUE(parse({"--master-url", usable})) << usable << ": " << error_;
    }
    const struct {
        const char* url;
        const char* reason;
    } refused[] = {
        {"garbage", "is not an http://, https:// or file:// URL"},
        {"ftp://127.0.0.1/", "is not an http://, https:// or file:// URL"},
        {"127.0.0.1:8080/", "is not an http://, https:// or file:// URL"},
        {"http://", "names no host"},
        {"https:///json/", "names no host"},
        {"http://:8080/", "names no host"},
        {"file://", "names no folder"},
    };
    for (const auto& url : refused) {
        EXPECT_FALSE(parse({"--master-url", url.url})) << url.url;
        // Position 0 means the message starts with the flag and the value it refuses.
        EXPECT_EQ(error_.find(std::string("--master-url ") + url.url), 0u) << error_;
        EXPECT_NE(error_.find(url.reason), std::string::npos) << error_;
    }
    // The environment's value passes the same check, but the message names the variable, so the
    // player knows which setting to change.
    variables_["VORPEL_MASTER_URL"] = "http://";
    EXPECT_FALSE(parse({}));
    EXPECT_NE(error_.find("VORPEL_MASTER_URL http:// names no host"), std::string::npos) << error_;
}

TEST_F(VorpelOptionsTest, ReadsEveryFlag) {
    // 12.5 is exact in binary, so the plain equality on the seconds below holds.
    const auto options = parse({"--headless", "--seconds", "12.5", "--answer-dialogs",
                                "--video-ads", "fails", "--verbose"});
    ASSERT_TRUE(options) << error_;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->seconds, 12.5);
    EXPECT_TRUE(options->answerDialogs);
    EXPECT_EQ(options->videoAds, DesktopVideoAds::Mode::FailsToPlay);
    EXPECT_TRUE(options->verbose);
    EXPECT_FALSE(parse({})->seconds) << "no limit unless asked";
    EXPECT_FALSE(parse({})->verbose) << "a brief console unless asked";
}

TEST_F(VorpelOptionsTest, TheScreenIsThePhonesPixelsAndTheDesignScreenUnlessGiven) {
    EXPECT_EQ(parse({})->screen, engine::Size(960, 1704));
    EXPECT_FALSE(parse({})->screenChosen);
    const auto options = parse({"--screen", "640x960"});
    ASSERT_TRUE(options) << error_;
    EXPECT_EQ(options->screen, engine::Size(640, 960));
    EXPECT_TRUE(options->screenChosen) << "the layout check then checks that shape alone";
}

TEST_F(VorpelOptionsTest, TheLayoutCheckTakesAFolderForItsPictures) {
    EXPECT_FALSE(parse({})->checkScreens);
    const auto options = parse({"--check-screens", "--pictures", "sheets"});
    ASSERT_TRUE(options) << error_;
    EXPECT_TRUE(options->checkScreens);
    EXPECT_EQ(options->picturesDir, "sheets");
}

// The name becomes the end of the test's name, so it must be unique in the list and hold only
// letters, digits or underscores.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
};

// The case's name in test listings, not the bytes of the struct.
void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class VorpelOptionsRefusalTest : public VorpelOptionsTest,
                                 public ::testing::WithParamInterface<RefusedCase> {};

// HOME is still set here, so a missing data directory cannot be what causes the refusal.
TEST_P(VorpelOptionsRefusalTest, RefusesWithAReason) {
    EXPECT_FALSE(parse(GetParam().arguments));
    EXPECT_FALSE(error_.empty());
}

// The number cases cover text that a lenient reader would accept, such as inf or the 5 of 5s.
// 1e308 hours overflows a double once multiplied by 3600, while 70389529 hours is 253402304400
// seconds, which counted from 1970 is just past the end of 9999 at 253402300799.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, VorpelOptionsRefusalTest,
    ::testing::Values(RefusedCase{"NegativeSeconds", {"--seconds", "-1"}},
                      RefusedCase{"WordForSeconds", {"--seconds", "ten"}},
                      RefusedCase{"InfiniteSeconds", {"--seconds", "inf"}},
                      RefusedCase{"SecondsWithUnit", {"--seconds", "5s"}},
                      RefusedCase{"AwayLongerThanTheClockHolds", {"--away-hours", "1e308"}},
                      RefusedCase{"AwayPastTheYear9999", {"--away-hours", "70389529"}},
                      RefusedCase{"MissingValue", {"--data-dir"}},
                      RefusedCase{"EmptyValue", {"--master-url", ""}},
                      RefusedCase{"UnknownVideoMode", {"--video-ads", "sometimes"}},
                      RefusedCase{"ScreenWithoutHeight", {"--screen", "640"}},
                      RefusedCase{"ScreenWithoutValue", {"--screen"}},
                      RefusedCase{"UnknownFlag", {"--fullscreen"}},
                      RefusedCase{"PicturesWithoutTheCheck", {"--pictures", "sheets"}},
                      RefusedCase{"PicturesWithoutFolder", {"--check-screens", "--pictures"}},
                      RefusedCase{"StrayArgument", {"extra"}}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(VorpelOptionsTest, AWindowNeedsADisplayAndNoHeadlessFlag) {
    EXPECT_FALSE(VorpelOptionsParser::wantsWindow(*parse({}), environment()));
    variables_["DISPLAY"] = ":0";
    EXPECT_TRUE(VorpelOptionsParser::wantsWindow(*parse({}), environment()));
    // DISPLAY is still set, so the flag alone turns the window down.
    EXPECT_FALSE(VorpelOptionsParser::wantsWindow(*parse({"--headless"}), environment()));
    // DISPLAY is removed first so that the Wayland variable has to be enough without it.
    variables_.erase("DISPLAY");
    variables_["WAYLAND_DISPLAY"] = "wayland-0";
    EXPECT_TRUE(VorpelOptionsParser::wantsWindow(*parse({}), environment()));
}

} // namespace
