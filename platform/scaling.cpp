/*
 * Turns designed sizes and pictures into those of a display at another scale. Both factory
 * functions end in a dpi value of at least 96, and sizes, points and rectangles all pass through
 * the one integer rounding, so equal coordinates land on the same display pixel.
 */
#include "platform/scaling.h"

#include <algorithm>
#include <cmath>

// A display reports no scale below the designed one; a nonsense report shows the designed size.
DisplayScale DisplayScale::FromDpi(int dpi) {
    return DisplayScale(std::max(DesignedDpi, dpi));
}

DisplayScale DisplayScale::FromDevicePixelRatio(double ratio) {
    return FromDpi(int(std::lround(ratio * DesignedDpi)));
}

int DisplayScale::Scaled(int designed) const {
    // Adding half a unit and then rounding down sends halves upwards on both sides of zero: at 120
    // dpi, 2 (2.5) gives 576 / 192 = 3, and -2 (-2.5) gives -2. Plain division would truncate
    // negative values towards zero, hence the second branch.
    const long long twice = 2LL * designed * dpi_ + DesignedDpi;
    const long long denominator = 2LL * DesignedDpi;
    return int(twice >= 0 ? twice / denominator : -((-twice + denominator - 1) / denominator));
}

TPoint DisplayScale::Scaled(TPoint designed) const {
    return {Scaled(designed.X), Scaled(designed.Y)};
}

TRect DisplayScale::Scaled(TRect designed) const {
    const int left = Scaled(designed.Left), top = Scaled(designed.Top);
    return {left, top, Scaled(designed.Left + designed.Width) - left,
            Scaled(designed.Top + designed.Height) - top};
}

int DisplayScale::FontPixels(int designedHeight) const {
    return Scaled(std::abs(designedHeight));
}

int DisplayScale::WholeFactor() const {
    return dpi_ / DesignedDpi;
}

RgbaImage Resampled(const RgbaImage &image, int width, int height) {
    RgbaImage result{width, height, {}};
    result.Pixels.reserve(std::size_t(width) * height);
    // Widening 2 pixels to 3 reads columns 0, 0, 1. A zero size skips the division.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.Pixels.push_back(image.At(x * image.Width / width, y * image.Height / height));
    return result;
}
