// ScreenShape: the phone screen the game lays itself out for, from the size of the area the host
// gives it (a browser's viewport, in CSS pixels, and its device-pixel ratio). The game's layouts
// are portrait, from 2:3 (640 × 960) to the tallest phones; a wider area (a phone turned on its
// side, a desktop browser) gets the widest portrait shape at its full height, shown in the middle.
#pragma once

#include "engine/base/Geometry.h"

class ScreenShape {
public:
    // Width over height of the widest screen the layouts are made for.
    static constexpr float kWidestAspect = 2.0f / 3.0f;

    // The screen in pixels for an area of cssWidth × cssHeight at pixelRatio pixels per CSS
    // pixel (below 1, or none, counts as 1); at least 1 × 1.
    static engine::Size forArea(float cssWidth, float cssHeight, float pixelRatio);
};
