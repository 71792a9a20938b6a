/*
 * Encodes five pictures into one .ico file in the directory given on the command line. main
 * decodes the drawings, Ico turns each into a bitmap through IconBitmap and puts a directory of
 * sizes and offsets in front, and Save writes the result. Encoding is finished before the file is
 * opened, so a picture with too many colours ends the program with status 1 and leaves an existing
 * file untouched.
 */
#include "art/art.h"
#include "platform/xpm.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Writes the Windows program's icon from the drawn XPM pictures, as 16-colour bitmaps with their
// masks: every drawn size and the 32 px drawing doubled.
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as the format wants: Put(bytes, 40, 4) appends 28 00 00 00 in hex. size must not
// exceed 4.
void Put(Bytes &bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

// A bitmap twice as tall as the picture, as icons are stored: the colours, then the mask, both
// bottom row first. Transparent pixels are black under a set mask bit.
Bytes IconBitmap(const RgbaImage &image) {
    // Entry 0 is black and serves the transparent pixels; opaque black finds it too and shares it.
    std::vector<std::uint32_t> palette{0xFF000000u};
    std::vector<int> indices;
    for (std::uint32_t pixel : image.Pixels) {
        // Only a zero alpha counts as transparent; the mask loop below must use the same test.
        if (pixel >> 24 == 0) {
            indices.push_back(0);
            continue;
        }
        std::size_t index = 0;
        while (index < palette.size() && palette[index] != pixel)
            ++index;
        if (index == palette.size())
            palette.push_back(pixel);
        indices.push_back(int(index));
    }
    // An index has four bits. Black always takes one entry, so a picture without black may use 15
    // colours.
    if (palette.size() > 16) {
        std::fprintf(stderr, "a %d px icon has more than 16 colours\n", image.Width);
        std::exit(1);
    }
    palette.resize(16, 0xFF000000u);
    // Rows are padded to whole 4-byte units: a width of 22 takes 88 bits, so 12 bytes of colour,
    // and 4 bytes of mask.
    const int colourStride = (image.Width * 4 + 31) / 32 * 4;
    const int maskStride = (image.Width + 31) / 32 * 4;
    Bytes bytes;
    Put(bytes, 40, 4);
    Put(bytes, image.Width, 4);
    // The height counts colours and mask together.
    Put(bytes, image.Height * 2, 4);
    Put(bytes, 1, 2);
    Put(bytes, 4, 2);
    Put(bytes, 0, 4);
    Put(bytes, (colourStride + maskStride) * image.Height, 4);
    // The resolution and the colours used and important: none given.
    bytes.insert(bytes.end(), 16, 0);
    // The alpha byte is dropped, which leaves the fourth byte of each entry zero.
    for (std::uint32_t colour : palette)
        Put(bytes, colour & 0xFFFFFFu, 4);
    for (int y = image.Height - 1; y >= 0; --y) {
        Bytes row(colourStride, 0);
        // Two pixels share a byte, the left one in the high half.
        for (int x = 0; x < image.Width; ++x)
            row[x / 2] |= std::uint8_t(indices[y * image.Width + x] << (x % 2 ? 0 : 4));
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    for (int y = image.Height - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < image.Width; ++x)
            if (image.At(x, y) >> 24 == 0)
                row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

Bytes Ico(const std::vector<RgbaImage> &images) {
    Bytes header, data;
    Put(header, 0, 2);
    Put(header, 1, 2);
    Put(header, std::uint32_t(images.size()), 2);
    for (const RgbaImage &image : images) {
        const Bytes bitmap = IconBitmap(image);
        // One byte each: a side of 256 would wrap to 0, which the format reads as 256.
        header.push_back(std::uint8_t(image.Width));
        header.push_back(std::uint8_t(image.Height));
        header.push_back(16);
        header.push_back(0);
        Put(header, 1, 2);
        Put(header, 4, 2);
        Put(header, std::uint32_t(bitmap.size()), 4);
        // The offset counts from the start of the file: 6 bytes of header, 16 for each entry, then
        // the bitmaps already appended. With five pictures the first lies at 86. It must be taken
        // before this bitmap joins data.
        Put(header, std::uint32_t(6 + 16 * images.size() + data.size()), 4);
        data.insert(data.end(), bitmap.begin(), bitmap.end());
    }
    header.insert(header.end(), data.begin(), data.end());
    return header;
}

void Save(const std::string &path, const Bytes &bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open makes the write fail as well, so one test covers both.
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    // The directory must exist already, since opening a stream creates no folders.
    const std::string directory = argv[1];
    Save(directory + "/tyupalka.ico",
         Ico({DecodeXpm(art::app_icon_16), DecodeXpm(art::app_icon_22), DecodeXpm(art::app_icon_32),
              DecodeXpm(art::app_icon_48), Enlarged(DecodeXpm(art::app_icon_32), 2)}));
    return 0;
}
