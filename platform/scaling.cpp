/*
 * Turns positions, sizes and font heights in designed pixels into display pixels, and redraws
 * images at a given size. Both factories go through FromDpi, which keeps the scale at 96 or more,
 * and points, rectangles and fonts are all rounded by the one integer Scaled, so they agree on
 * where an edge falls. Resampled and Averaged know nothing of the scale and take the wanted size
 * in pixels.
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

// Integer floor of designed * dpi_ / 96 + 1/2, over a doubled denominator. At 120, 2 gives 576 /
// 192 = 3. Division in C++ cuts towards zero, so a negative sum is floored by hand: -2 gives -384,
// hence -2, the half again going upwards.
int DisplayScale::Scaled(int designed) const {
    const long long twice = 2LL * designed * dpi_ + DesignedDpi;
    const long long denominator = 2LL * DesignedDpi;
    return int(twice >= 0 ? twice / denominator : -((-twice + denominator - 1) / denominator));
}

TPoint DisplayScale::Scaled(TPoint designed) const {
    return {Scaled(designed.X), Scaled(designed.Y)};
}

// The size is the distance between the scaled edges, so it depends on the place: at 144, a width
// of 1 becomes 2 at left 0 but 1 at left 2 - 1, where the edges fall on 2 and 3.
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
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            result.Pixels.push_back(image.At(x * image.Width / width, y * image.Height / height));
    return result;
}

RgbaImage Averaged(const RgbaImage &image, int width, int height) {
    // Image pixel i spans [i * width, (i + 1) * width) and display pixel o spans
    // [o * image.Width, (o + 1) * image.Width) on a grid of the two widths' product.
    const auto overlap = [](int from, int to, int start, int end) {
        return std::max(0LL, (long long)std::min(to, end) - std::max(from, start));
    };
    RgbaImage result{width, height, {}};
    result.Pixels.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each display pixel's shares add up to image.Width * image.Height, which is area.
            long long alpha = 0, area = 0, channels[3] = {};
            const int x0 = x * image.Width / width, y0 = y * image.Height / height;
            for (int sy = y0; sy < image.Height && sy * height < (y + 1) * image.Height; ++sy) {
                const long long high = overlap(sy * height, (sy + 1) * height, y * image.Height,
                                               (y + 1) * image.Height);
                for (int sx = x0; sx < image.Width && sx * width < (x + 1) * image.Width; ++sx) {
                    const long long share = high * overlap(sx * width, (sx + 1) * width,
                                                           x * image.Width, (x + 1) * image.Width);
                    const std::uint32_t pixel = image.At(sx, sy);
                    const long long a = pixel >> 24;
                    area += share;
                    alpha += share * a;
                    for (int c = 0; c < 3; ++c)
                        channels[c] += share * a * ((pixel >> (16 - 8 * c)) & 0xFF);
                }
            }
            // Colours are divided by the summed alpha, not by the area: half opaque red and half
            // transparent gives alpha 128 and still full red. A sum of 0 skips the division and
            // leaves the pixel 0.
            std::uint32_t pixel = std::uint32_t((alpha + area / 2) / area) << 24;
            for (int c = 0; c < 3 && alpha > 0; ++c)
                pixel |= std::uint32_t((channels[c] + alpha / 2) / alpha) << (16 - 8 * c);
            result.Pixels.push_back(pixel);
        }
    }
    return result;
}
