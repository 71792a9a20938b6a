#include "platform/work_area.h"

#include <algorithm>

namespace {

// The start and length of one side, moved into [areaStart, areaStart + areaLength).
void Within(int &start, int &length, int areaStart, int areaLength) {
    length = std::min(length, areaLength);
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

TRect PlacedWithin(TRect outer, TRect workArea) {
    if (workArea.Width <= 0 || workArea.Height <= 0)
        return outer;
    Within(outer.Left, outer.Width, workArea.Left, workArea.Width);
    Within(outer.Top, outer.Height, workArea.Top, workArea.Height);
    return outer;
}
