// Tests of the screen shape a browser's viewport gives the game: portrait areas keep their shape
// in device pixels, wider ones get the widest portrait shape at their height.
#include "host/ScreenShape.h"

#include <gtest/gtest.h>

namespace {

struct ShapeCase {
    float cssWidth;
    float cssHeight;
    float pixelRatio;
    float width;
    float height;
};

TEST(ScreenShapeTest, PortraitAreasKeepTheirShapeAndWiderOnesArePillarboxed) {
    const ShapeCase cases[] = {
        {390, 844, 2.0f, 780, 1688}, // a phone upright
        {390, 844, 3.0f, 1170, 2532}, {412, 915, 2.625f, 1082, 2402},
        {640, 960, 1.0f, 640, 960},  // exactly the widest shape
        {844, 390, 2.0f, 520, 780},  // the phone on its side: 2:3 at its height
        {1280, 720, 1.0f, 480, 720}, // a desktop browser
        {360, 640, 0.0f, 360, 640},  // no ratio reported counts as 1
        {0, 0, 1.0f, 1, 1},
    };
    for (const ShapeCase& shape : cases) {
        const engine::Size screen =
            ScreenShape::forArea(shape.cssWidth, shape.cssHeight, shape.pixelRatio);
        EXPECT_EQ(screen.width, shape.width) << shape.cssWidth << "x" << shape.cssHeight;
        EXPECT_EQ(screen.height, shape.height) << shape.cssWidth << "x" << shape.cssHeight;
    }
}

} // namespace
