#pragma once

#include "platform/geometry.h"

#include <span>

// Where a window goes on the part of a monitor windows may use: the screen less its task bars,
// or a page's viewport. The rectangles are the window's outer one, frame included, in the
// work area's pixels.
//
// Where the window fits, its place stands, so a screen large enough shows the designed layout.
// Otherwise it is moved in, the least it takes; only a window larger than the work area is made
// smaller, to the work area's size, so its top-left corner, and with it the title bar and the
// close box nearest to it, is always on the work area. A work area of no size places nothing.
TRect PlacedWithin(TRect outer, TRect workArea);

struct Monitor {
    TRect bounds;
    TRect workArea;
};

// The work area of the monitor the window is mostly on; of the nearest, when it is on none; of
// none, when there is no monitor.
TRect WorkAreaOf(TRect outer, std::span<const Monitor> monitors);

// Where a window goes among the monitors: within the work area of the one it is mostly on.
TRect PlacedOnMonitors(TRect outer, std::span<const Monitor> monitors);
