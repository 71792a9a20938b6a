/*
 * Turns XPM rows into 0xAARRGGBB pixels and derives variants of such images. Decoding checks the
 * header, then the colours, then the pixel rows, and throws at the first thing it cannot read, so
 * a caller gets a complete image or none. The cached path decodes, applies the transparency asked
 * for and keeps the result under the rows' address.
 */
#include "platform/xpm.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

[[noreturn]] void Malformed(const std::string &what) {
    throw std::invalid_argument("XPM: " + what);
}

// "#RRGGBB" or "None".
std::uint32_t ColourOf(std::string_view value, std::string_view entry) {
    if (value == "None")
        return 0u;
    if (value.size() != 7 || value[0] != '#' ||
        value.find_first_not_of("0123456789ABCDEFabcdef", 1) != std::string_view::npos)
        Malformed("a colour it cannot read: \"" + std::string(entry) + "\"");
    // Exactly six hex digits are left here, so std::stoul can neither throw nor overflow;
    // "#FF8000" becomes 0xFFFF8000, opaque.
    return 0xFF000000u | std::stoul(std::string(value.substr(1)), nullptr, 16);
}

} // namespace

RgbaImage DecodeXpm(Xpm xpm) {
    RgbaImage image;
    int colours = 0, perPixel = 0;
    char rest = 0;
    // The trailing %c is there to catch a surplus: "16 16 4 1" fills four fields, while anything
    // but white space after them fills a fifth and is refused.
    if (xpm.empty() ||
        std::sscanf(xpm[0], "%d %d %d %d %c", &image.Width, &image.Height, &colours, &perPixel,
                    &rest) != 4 ||
        image.Width <= 0 || image.Height <= 0 || colours <= 0 || perPixel != 1)
        Malformed("a header of other than width, height, colours and 1 character a pixel: \"" +
                  std::string(xpm.empty() ? "" : xpm[0]) + "\"");
    // A header of "16 16 4 1" needs 1 + 4 + 16 = 21 rows; rows beyond those are ignored.
    if (xpm.size() < std::size_t(1 + colours + image.Height))
        Malformed(std::to_string(xpm.size()) + " rows where the header announces " +
                  std::to_string(1 + colours + image.Height));
    std::map<char, std::uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string_view entry = xpm[i];
        if (entry.size() < 2)
            Malformed("a colour it cannot read: \"" + std::string(entry) + "\"");
        // The key may itself be a space: "  c None" maps it to 0. A key named twice keeps its
        // later colour.
        palette[entry[0]] = ColourOf(entry.substr(entry.rfind(' ') + 1), entry);
    }
    image.Pixels.reserve(std::size_t(image.Width) * image.Height);
    for (int y = 0; y < image.Height; ++y) {
        const std::string_view row = xpm[1 + colours + y];
        if (row.size() != std::size_t(image.Width))
            Malformed("row " + std::to_string(y) + " is " + std::to_string(row.size()) +
                      " pixels wide, not " + std::to_string(image.Width));
        for (const char key : row) {
            const auto colour = palette.find(key);
            if (colour == palette.end())
                Malformed("row " + std::to_string(y) + " has the key '" + key +
                          "', which no colour names");
            image.Pixels.push_back(colour->second);
        }
    }
    return image;
}

RgbaImage TransparentAtBottomLeft(RgbaImage image) {
    // A copy, not a reference, since the loop clears the bottom-left pixel too. The image must
    // have at least one pixel.
    const std::uint32_t transparent = image.At(0, image.Height - 1);
    for (std::uint32_t &pixel : image.Pixels) {
        if (pixel == transparent)
            pixel = 0;
    }
    return image;
}

const RgbaImage &DecodedOnce(Xpm xpm, Transparency transparency) {
    static std::map<std::pair<const char *const *, Transparency>, RgbaImage> decoded;
    const auto key = std::pair(xpm.data(), transparency);
    auto found = decoded.find(key);
    if (found == decoded.end()) {
        RgbaImage image = DecodeXpm(xpm);
        if (transparency == Transparency::BottomLeftColour)
            image = TransparentAtBottomLeft(std::move(image));
        found = decoded.emplace(key, std::move(image)).first;
    }
    // The reference stays good while other images are added, as std::map does not move its
    // elements.
    return found->second;
}

RgbaImage Enlarged(const RgbaImage &image, int factor) {
    RgbaImage result{image.Width * factor, image.Height * factor, {}};
    result.Pixels.reserve(std::size_t(result.Width) * result.Height);
    // With a factor of 2, result columns 0 and 1 read source column 0, and columns 2 and 3 read
    // column 1.
    for (int y = 0; y < result.Height; ++y)
        for (int x = 0; x < result.Width; ++x)
            result.Pixels.push_back(image.At(x / factor, y / factor));
    return result;
}
