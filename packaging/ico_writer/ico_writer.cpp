#include "art/art.h"
#include "platform/xpm.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Writes the Windows program's icon from the drawn XPM pictures in 32-bit colour with alpha, at
// each size Windows asks for from 96 to 192 dpi, and 256 px for Explorer's large views as a PNG,
// as Windows Vista and later read it. A size with no drawing is a drawing enlarged by whole
// pixels, or one a little smaller centred on a transparent square: no picture is resampled.
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Size {
    int pixels;
    Xpm drawing;
    int factor;
};

const Size Sizes[] = {{16, art::app_icon_16, 1}, {20, art::app_icon_16, 1},
                      {24, art::app_icon_22, 1}, {32, art::app_icon_32, 1},
                      {40, art::app_icon_32, 1}, {48, art::app_icon_48, 1},
                      {64, art::app_icon_32, 2}, {256, art::app_icon_32, 8}};

RgbaImage Picture(const Size &size) {
    const RgbaImage drawn = Enlarged(DecodeXpm(size.drawing), size.factor);
    const int margin = (size.pixels - drawn.Width) / 2;
    RgbaImage result{size.pixels, size.pixels,
                     std::vector<std::uint32_t>(std::size_t(size.pixels) * size.pixels, 0)};
    for (int y = 0; y < drawn.Height; ++y)
        for (int x = 0; x < drawn.Width; ++x)
            result.Pixels[(y + margin) * size.pixels + x + margin] = drawn.At(x, y);
    return result;
}

// Low byte first, as the format wants: Put(bytes, 40, 4) appends 28 00 00 00 in hex. size must not
// exceed 4.
void Put(Bytes &bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

void PutBigEndian(Bytes &bytes, std::uint32_t value) {
    for (int i = 3; i >= 0; --i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

// A bitmap twice as tall as the picture, as icons are stored: the colours as BGRA, then the mask
// that older readers use instead of the alpha, both bottom row first.
Bytes IconBitmap(const RgbaImage &image) {
    const int maskStride = (image.Width + 31) / 32 * 4;
    Bytes bytes;
    Put(bytes, 40, 4);
    Put(bytes, image.Width, 4);
    Put(bytes, image.Height * 2, 4);
    Put(bytes, 1, 2);
    Put(bytes, 32, 2);
    Put(bytes, 0, 4);
    Put(bytes, (image.Width * 4 + maskStride) * image.Height, 4);
    // The resolution and the colours used and important: none given.
    bytes.insert(bytes.end(), 16, 0);
    for (int y = image.Height - 1; y >= 0; --y)
        for (int x = 0; x < image.Width; ++x)
            Put(bytes, image.At(x, y), 4);
    for (int y = image.Height - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        for (int x = 0; x < image.Width; ++x)
            if (image.At(x, y) >> 24 == 0)
                row[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

std::uint32_t Crc32(const std::uint8_t *data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// Deflate with the fixed codes, its only matches repeating the byte before: enough for pixel art
// enlarged by whole pixels and filtered, whose rows are mostly runs of zeros.
class Deflater {
  public:
    Bytes Compress(const Bytes &data) {
        Bits(1, 1);
        Bits(1, 2);
        for (std::size_t at = 0; at < data.size();) {
            std::size_t run = 0;
            while (at > 0 && at + run < data.size() && run < 258 && data[at + run] == data[at - 1])
                ++run;
            if (run >= 3) {
                Length(int(run));
                Huffman(0, 5);
                at += run;
            } else {
                Literal(data[at++]);
            }
        }
        Literal(256);
        if (count_ > 0)
            out_.push_back(std::uint8_t(bits_));
        return out_;
    }

  private:
    void Bits(std::uint32_t value, int count) {
        bits_ |= value << count_;
        count_ += count;
        while (count_ >= 8) {
            out_.push_back(std::uint8_t(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // Huffman codes go out from their highest bit.
    void Huffman(std::uint32_t code, int count) {
        for (int bit = count - 1; bit >= 0; --bit)
            Bits((code >> bit) & 1, 1);
    }
    void Literal(int value) {
        if (value < 144)
            Huffman(0x30 + value, 8);
        else if (value < 256)
            Huffman(0x190 + value - 144, 9);
        else if (value < 280)
            Huffman(value - 256, 7);
        else
            Huffman(0xC0 + value - 280, 8);
    }
    void Length(int length) {
        static constexpr std::array<int, 29> Base{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<int, 29> Extra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                   2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        const int code = int(std::upper_bound(Base.begin(), Base.end(), length) - Base.begin()) - 1;
        Literal(257 + code);
        Bits(std::uint32_t(length - Base[code]), Extra[code]);
    }

    Bytes out_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

void Chunk(Bytes &png, const char *type, const Bytes &data) {
    PutBigEndian(png, std::uint32_t(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

// Each row filtered as the one above when it repeats it, else by the pixel to its left.
Bytes Png(const RgbaImage &image) {
    Bytes raw;
    for (int y = 0; y < image.Height; ++y) {
        const bool repeated = y > 0 && std::equal(&image.Pixels[y * image.Width],
                                                  &image.Pixels[(y + 1) * image.Width],
                                                  &image.Pixels[(y - 1) * image.Width]);
        raw.push_back(repeated ? 2 : 1);
        for (int x = 0; x < image.Width; ++x) {
            const std::uint32_t pixel = image.At(x, y);
            const std::uint32_t before = repeated ? pixel : x > 0 ? image.At(x - 1, y) : 0;
            for (int shift : {16, 8, 0, 24})
                raw.push_back(std::uint8_t((pixel >> shift) - (before >> shift)));
        }
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Bytes zlib{0x78, 0x01};
    const Bytes deflated = Deflater().Compress(raw);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    PutBigEndian(zlib, b << 16 | a);

    Bytes header;
    PutBigEndian(header, std::uint32_t(image.Width));
    PutBigEndian(header, std::uint32_t(image.Height));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});
    return png;
}

Bytes Ico() {
    Bytes header, data;
    const std::size_t count = std::size(Sizes);
    Put(header, 0, 2);
    Put(header, 1, 2);
    Put(header, std::uint32_t(count), 2);
    for (const Size &size : Sizes) {
        const RgbaImage image = Picture(size);
        const Bytes picture = size.pixels == 256 ? Png(image) : IconBitmap(image);
        // 256 is written as 0 in the directory's byte.
        header.push_back(std::uint8_t(size.pixels));
        header.push_back(std::uint8_t(size.pixels));
        header.push_back(0);
        header.push_back(0);
        Put(header, 1, 2);
        Put(header, 32, 2);
        Put(header, std::uint32_t(picture.size()), 4);
        Put(header, std::uint32_t(6 + 16 * count + data.size()), 4);
        data.insert(data.end(), picture.begin(), picture.end());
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
    Save(std::string(argv[1]) + "/tyupalka.ico", Ico());
    return 0;
}
