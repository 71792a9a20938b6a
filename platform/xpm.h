#pragma once

#include <cstdint>
#include <span>
#include <vector>

// An XPM image compiled into the program, its rows: one character a pixel, colours as "c #RRGGBB"
// or "c None".
using Xpm = std::span<const char *const>;

// Pixels as 0xAARRGGBB, row by row from the top.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const { return Pixels[y * Width + x]; }
};

// Throws std::invalid_argument, saying what is wrong, for an image it cannot read: a header of
// other than four numbers, fewer rows than it announces, a colour it cannot read, or a row of
// another width or with a key the colours do not name.
RgbaImage DecodeXpm(Xpm xpm);

enum class Transparency { Opaque, BottomLeftColour };

// The image decoded once for the program's lifetime, with every pixel of its bottom-left pixel's
// colour made transparent if asked, as a bitmap button shows its glyph.
const RgbaImage &DecodedOnce(Xpm xpm, Transparency transparency);

// The image with every pixel of its bottom-left pixel's colour made transparent.
RgbaImage TransparentAtBottomLeft(RgbaImage image);

// The image enlarged by whole pixels, each pixel becoming a square of factor × factor.
RgbaImage Enlarged(const RgbaImage &image, int factor);
