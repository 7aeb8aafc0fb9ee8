// Tests of the once-per-file naming of content files that cannot be loaded.
#include "engine/base/AssetProblem.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(AssetProblemTest, EachFileIsNamedOnceAsAProblemAndAfterwardsInDetail) {
    engine::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        engine::logAssetProblem("csb/asset-problem-test.csb", "no \"root\" node");
        engine::logAssetProblem("material/asset-problem-test.png", "not an image");
    }
    // The reason is logged on each of the three rounds, so repeats are still reported.
    EXPECT_EQ(log.countContaining("cannot load \"csb/asset-problem-test.csb\": no \"root\" node"),
              3);
    // Six calls for two files give this ending twice, once per file, so only the first report of a
    // file carries it.
    EXPECT_EQ(log.countContaining("the game goes on without it"), 2);
    EXPECT_TRUE(log.hasLine("asset: cannot load \"material/asset-problem-test.png\": not an image; "
                            "the game goes on without it"));
}

} // namespace
