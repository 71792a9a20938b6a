/*
 * Checks, from two tables, how PlacedWithin fits a window's rectangle into a work area and how
 * WorkAreaOf picks the work area for a rectangle among several monitors. Each test walks its table
 * and traces the row's text, so a failing row names itself.
 */
#include "platform/work_area.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>

namespace {

// Rectangles read left, top, width, height. A window that sticks out is moved just far enough: at
// 560 × 467 in a work area of 800 × 560 it goes to 800 - 560 = 240 and 560 - 467 = 93. Only a side
// longer than the work area is shortened.
struct Case {
    const char *what;
    TRect outer, workArea, placed;
};

// The game window's outer rectangle, designed at 291, 244 and 560 × 467, at 96 and 192 dpi.
const Case Cases[] = {
    {"fits: the designed place stands",
     {291, 244, 560, 467},
     {0, 0, 1280, 984},
     {291, 244, 560, 467}},
    {"off the bottom and right of 800 × 600: moved up and left, not sized",
     {291, 244, 560, 467},
     {0, 0, 800, 560},
     {240, 93, 560, 467}},
    {"192 dpi on 1920 × 1080 above a task bar: moved up only",
     {582, 488, 1120, 934},
     {0, 0, 1920, 1040},
     {582, 106, 1120, 934}},
    {"192 dpi on 1280 × 1024: moved up and left",
     {582, 488, 1120, 934},
     {0, 0, 1280, 1024},
     {160, 90, 1120, 934}},
    {"larger than 800 × 600: sized to it, top-left on it",
     {582, 488, 1120, 934},
     {0, 0, 800, 600},
     {0, 0, 800, 600}},
    {"above and left of a work area that does not start at 0",
     {-50, 10, 200, 100},
     {100, 40, 1180, 984},
     {100, 40, 200, 100}},
    {"on a monitor left of the first one",
     {-300, 500, 560, 467},
     {-1280, 0, 1280, 1024},
     {-560, 500, 560, 467}},
    {"taller only: sized in height, moved up",
     {10, 300, 560, 700},
     {0, 0, 800, 600},
     {10, 0, 560, 600}},
    {"a work area of no size places nothing",
     {291, 244, 560, 467},
     {0, 0, 0, 0},
     {291, 244, 560, 467}},
};

} // namespace

void PrintTo(const TRect &r, std::ostream *out) {
    *out << r.Left << ", " << r.Top << " " << r.Width << " × " << r.Height;
}

TEST(PlacedWithin, EachCase) {
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlacedWithin(c.outer, c.workArea), c.placed);
    }
}

namespace {

// A 1920 × 1080 monitor with a task bar, and a 1280 × 1024 one right of it.
const Monitor Monitors[] = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                            {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}}};

// workArea is the expected answer. With no monitors it is all zeros, the work area for which
// PlacedWithin leaves a rectangle as it is.
struct MonitorCase {
    const char *what;
    TRect outer;
    std::span<const Monitor> monitors;
    TRect workArea;
};

// The larger share decides: from 1700 to 2260 a window has 220 pixels on the first monitor and 340
// on the second. Off both, distance does: at {2000, 1050} it is 26 below the second but 80 right
// of the first.
const MonitorCase MonitorCases[] = {
    {"on the first monitor only", {582, 488, 1120, 934}, Monitors, Monitors[0].workArea},
    {"mostly on the second", {1700, 100, 560, 467}, Monitors, Monitors[1].workArea},
    {"mostly on the first", {1500, 100, 560, 467}, Monitors, Monitors[0].workArea},
    {"on none, nearest the second", {3300, 100, 560, 467}, Monitors, Monitors[1].workArea},
    {"on none, below both, nearest the first",
     {100, 1100, 560, 467},
     Monitors,
     Monitors[0].workArea},
    {"on none, just below the second", {2000, 1050, 560, 467}, Monitors, Monitors[1].workArea},
    {"no monitor", {291, 244, 560, 467}, {}, {}},
};

} // namespace

TEST(WorkAreaOf, EachCase) {
    for (const MonitorCase &c : MonitorCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WorkAreaOf(c.outer, c.monitors), c.workArea);
    }
}
