#include "platform/work_area.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The start and length of one side, moved into [areaStart, areaStart + areaLength).
void Within(int &start, int &length, int areaStart, int areaLength) {
    length = std::min(length, areaLength);
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
}

// How much of one side two ranges share; less than zero, how far apart they are.
int Overlap(int start, int length, int otherStart, int otherLength) {
    return std::min(start + length, otherStart + otherLength) - std::max(start, otherStart);
}

} // namespace

TRect PlacedWithin(TRect outer, TRect workArea) {
    if (workArea.Width <= 0 || workArea.Height <= 0)
        return outer;
    Within(outer.Left, outer.Width, workArea.Left, workArea.Width);
    Within(outer.Top, outer.Height, workArea.Top, workArea.Height);
    return outer;
}

// The shared area ranks first, then the least distance; the first monitor wins a tie.
TRect WorkAreaOf(TRect outer, std::span<const Monitor> monitors) {
    const auto rank = [&outer](const Monitor &monitor) {
        const TRect &b = monitor.bounds;
        const long long across = Overlap(outer.Left, outer.Width, b.Left, b.Width);
        const long long down = Overlap(outer.Top, outer.Height, b.Top, b.Height);
        return across > 0 && down > 0 ? across * down
                                      : std::min(across, 0LL) + std::min(down, 0LL) - 1;
    };
    const auto best =
        std::max_element(monitors.begin(), monitors.end(),
                         [&rank](const Monitor &a, const Monitor &b) { return rank(a) < rank(b); });
    return best == monitors.end() ? TRect{} : best->workArea;
}

TRect PlacedOnMonitors(TRect outer, std::span<const Monitor> monitors) {
    return PlacedWithin(outer, WorkAreaOf(outer, monitors));
}
