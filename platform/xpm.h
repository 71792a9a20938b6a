#pragma once

#include <cstdint>
#include <vector>

// An XPM image compiled into the program: one character a pixel, colours as "c #RRGGBB" or
// "c None".
using Xpm = const char *const *;

// Pixels as 0xAARRGGBB, row by row from the top.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const { return Pixels[y * Width + x]; }
};

RgbaImage DecodeXpm(Xpm xpm);

enum class Transparency { Opaque, BottomLeftColour };

// The image decoded once for the program's lifetime, with every pixel of its bottom-left pixel's
// colour made transparent if asked, as a bitmap button shows its glyph.
const RgbaImage &DecodedOnce(Xpm xpm, Transparency transparency);

// The image with every pixel of its bottom-left pixel's colour made transparent.
RgbaImage TransparentAtBottomLeft(RgbaImage image);

// The image enlarged by whole pixels, each pixel becoming a square of factor × factor.
RgbaImage Enlarged(const RgbaImage &image, int factor);
