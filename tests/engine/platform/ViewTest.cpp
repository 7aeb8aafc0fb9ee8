// Tests of the engine view: the phone sizes it reads from "WIDTHxHEIGHT" and the ones it refuses,
// the design scale of a frame, and the director's window size being the view's frame.
#include "engine/platform/View.h"

#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;
using engine::View;

TEST(ViewTest, ReadsPhoneSizesAndRefusesAnythingElse) {
    const struct {
        const char* text;
        std::optional<Size> size;
    } cases[] = {
        {"640x960", Size(640, 960)},
        {"750x1334", Size(750, 1334)},
        {"1080x1920", Size(1080, 1920)},
        {"1125x2436", Size(1125, 2436)},
        {"1x1", Size(1, 1)},
        {"640", std::nullopt},
        {"640x", std::nullopt},
        {"x960", std::nullopt},
        {"0x960", std::nullopt},
        {"-640x960", std::nullopt},
        {"640X960", std::nullopt},
        {"640x960x2", std::nullopt},
        {"640.5x960", std::nullopt},
        {"20000x960", std::nullopt},
        {" 640x960", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(View::parseFrameSize(testCase.text), testCase.size) << testCase.text;
    }
}

TEST(ViewTest, TheDirectorsWindowIsTheViewsFrameScaledAgainstTheDesignWidth) {
    engine::Director& director = *engine::Director::getInstance();
    director.reset();
    EXPECT_EQ(director.getWinSize(), View::defaultFrameSize());
    EXPECT_FLOAT_EQ(director.getView().getDesignScale(), 1.0f);
    director.getView().setFrameSize(Size(640, 960));
    EXPECT_EQ(director.getWinSize(), Size(640, 960));
    EXPECT_FLOAT_EQ(director.getView().getDesignScale(), 640.0f / 960.0f);
    director.reset();
}

} // namespace
