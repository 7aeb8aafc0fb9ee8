// NativeScreen: the size of the screen in the host's units, which the bridges need to flip the
// text field's y for the host and to scale the icon-ad row. The application sets it from the
// engine's window when the window is made; until then it is the 960 x 1704 design screen.
#pragma once

#include "engine/base/Geometry.h"

class NativeScreen {
public:
    static engine::Size getFrameSize();
    static void setFrameSize(const engine::Size& size);
};
