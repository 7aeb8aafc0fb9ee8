// Tests of the game's play and picture flags: skipping the tutorial, the autoplay, the last
// frame's picture, the series and the pictures that wait for a node, and the refusal of picture
// flags without usable values.
// VorpelOptions.cpp is compiled into this binary by VorpelOptionsTest.cpp.
#include "app/vorpel/VorpelOptions.h"

#include <gtest/gtest.h>

namespace {

// Parses with a fixed environment in which only HOME is set, so the data directory has its default
// and a refusal comes from the arguments under test. Nothing is cleared here: error keeps its
// earlier text unless the parser changes it.
std::optional<VorpelOptions> parse(const std::vector<std::string>& arguments, std::string& error) {
    return VorpelOptionsParser::parse(
        arguments,
        [](const std::string& name) -> std::optional<std::string> {
            return name == "HOME" ? std::optional<std::string>("/home/player") : std::nullopt;
        },
        error);
}

TEST(VorpelPlayOptionsTest, ReadsThePlayAndPictureFlags) {
    std::string error;
    const auto none = parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->skipTutorial);
    EXPECT_FALSE(none->autoplay);
    EXPECT_TRUE(none->shotFile.empty());
    // Zero stands for no series. It cannot be confused with a requested interval, because
    // --shot-every refuses 0.
    EXPECT_EQ(none->shotEverySeconds, 0.0);

    // --shot takes one value and --shot-every two, the interval and then the directory, so the
    // parser must step over a different number of arguments for each.
    const auto all = parse({"--skip-tutorial", "--autoplay", "--shot", "main.png", "--shot-every",
                            "2.5", "shots", "--headless"},
                           error);
    ASSERT_TRUE(all) << error;
    EXPECT_TRUE(all->skipTutorial);
    EXPECT_TRUE(all->autoplay);
    EXPECT_EQ(all->shotFile, "main.png");
    EXPECT_EQ(all->shotEverySeconds, 2.5);
    EXPECT_EQ(all->shotDir, "shots");
    EXPECT_TRUE(all->headless) << "the flag after the series is still read";
}

TEST(VorpelPlayOptionsTest, ReadsEachPictureThatWaitsForANode) {
    std::string error;
    // Each --shot-when takes three values and adds one entry, so the flag can be repeated and the
    // entries keep the order of the command line. A wait of 0 seconds is accepted here, unlike an
    // interval of 0 for --shot-every.
    const auto options = parse({"--shot-when", "shop_view", "1.5", "shop.png", "--shot-when",
                                "tutorial_popup", "0", "tutorial.png", "--headless"},
                               error);
    ASSERT_TRUE(options) << error;
    // This has to be a fatal assertion, since the lines below index both entries and would read
    // past the end of a shorter list.
    ASSERT_EQ(options->nodeShots.size(), 2u);
    EXPECT_EQ(options->nodeShots[0].nodeName, "shop_view");
    EXPECT_EQ(options->nodeShots[0].shownSeconds, 1.5);
    EXPECT_EQ(options->nodeShots[0].file, "shop.png");
    EXPECT_EQ(options->nodeShots[1].nodeName, "tutorial_popup");
    EXPECT_EQ(options->nodeShots[1].shownSeconds, 0.0);
    EXPECT_EQ(options->nodeShots[1].file, "tutorial.png");
    EXPECT_TRUE(options->headless);
}

TEST(VorpelPlayOptionsTest, RefusesPictureFlagsWithoutUsableValues) {
    // Each reason is a fragment of the expected message. The cases cover too few values, an empty
    // directory or node name, and numbers that are words or out of range; for --shot-when the bad
    // number is quoted back, as in "seconds, not soon".
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        {{"--shot"}, "--shot needs a value"},
        {{"--shot-every", "5"}, "--shot-every needs a number of seconds and a directory"},
        {{"--shot-every", "0", "shots"}, "positive"},
        {{"--shot-every", "soon", "shots"}, "positive"},
        {{"--shot-every", "5", ""}, "a directory"},
        {{"--shot-when", "shop_view", "1"}, "a node name, a number of seconds and a picture"},
        {{"--shot-when", "", "1", "shop.png"}, "a node name"},
        {{"--shot-when", "shop_view", "soon", "shop.png"}, "seconds, not soon"},
        {{"--shot-when", "shop_view", "-1", "shop.png"}, "seconds, not -1"},
    };
    for (const auto& c : cases) {
        // A new string for each case keeps an earlier refusal's message from satisfying a later
        // check.
        std::string error;
        EXPECT_FALSE(parse(c.arguments, error)) << c.arguments.front();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
