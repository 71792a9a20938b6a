/*
 * Turns XPM text into 0xAARRGGBB pixels and makes changed copies of them. DecodedOnce runs the
 * decoding, then the optional clearing of the background colour, and keeps the result in a map.
 * Enlarged works on an image already decoded and caches nothing.
 */
#include "platform/xpm.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>

RgbaImage DecodeXpm(Xpm xpm) {
    RgbaImage image;
    int colours = 0, perPixel = 0;
    std::sscanf(xpm[0], "%d %d %d %d", &image.Width, &image.Height, &colours, &perPixel);
    std::map<char, std::uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string_view entry = xpm[i];
        // The colour is what follows the last space: "c #FF8000" gives "#FF8000", which loses its
        // # and becomes 0xFFFF8000.
        const std::string_view value = entry.substr(entry.rfind(' ') + 1);
        palette[entry[0]] =
            value == "None" ? 0u
                            : 0xFF000000u | std::stoul(std::string(value.substr(1)), nullptr, 16);
    }
    image.Pixels.reserve(std::size_t(image.Width) * image.Height);
    for (int y = 0; y < image.Height; ++y) {
        // Rows follow the header and the colour lines; a character missing from the palette makes
        // at() throw.
        for (int x = 0; x < image.Width; ++x)
            image.Pixels.push_back(palette.at(xpm[1 + colours + y][x]));
    }
    return image;
}

RgbaImage TransparentAtBottomLeft(RgbaImage image) {
    // Held by value, since the loop clears this pixel too.
    const std::uint32_t transparent = image.At(0, image.Height - 1);
    for (std::uint32_t &pixel : image.Pixels) {
        if (pixel == transparent)
            pixel = 0;
    }
    return image;
}

const RgbaImage &DecodedOnce(Xpm xpm, Transparency transparency) {
    // Keyed by the pointer, not the picture's text; map nodes never move, so returned references
    // outlast later insertions.
    static std::map<std::pair<Xpm, Transparency>, RgbaImage> decoded;
    const auto key = std::pair(xpm, transparency);
    auto found = decoded.find(key);
    if (found == decoded.end()) {
        RgbaImage image = DecodeXpm(xpm);
        if (transparency == Transparency::BottomLeftColour)
            image = TransparentAtBottomLeft(std::move(image));
        found = decoded.emplace(key, std::move(image)).first;
    }
    return found->second;
}

RgbaImage Enlarged(const RgbaImage &image, int factor) {
    RgbaImage result{image.Width * factor, image.Height * factor, {}};
    result.Pixels.reserve(std::size_t(result.Width) * result.Height);
    // Integer division repeats pixels: at factor 2, columns 0 and 1 both read source column 0.
    for (int y = 0; y < result.Height; ++y)
        for (int x = 0; x < result.Width; ++x)
            result.Pixels.push_back(image.At(x / factor, y / factor));
    return result;
}
