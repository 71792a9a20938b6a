/*
 * Enlarges each drawing, encodes it as PNG in memory and saves it, then packs the same encoded
 * bytes into one .icns container. The pictures main gathers from Sizes are all that Icns can
 * choose from, by pixel size, so the container comes last. A picture of the wrong size, or one
 * that cannot be encoded or written, ends the program with status 1.
 */
#include "art/art.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <vector>

// Writes the application icon as PNG files and a macOS .icns of them, from the drawn XPM sizes.
// The sizes nobody drew are whole-pixel enlargements of the 32 × 32 drawing, so that the pixel
// art stays sharp.
namespace {

struct Size {
    int pixels;
    art::Xpm drawing;
    int factor;
};

// The drawing's side times the factor must equal the pixels, as 32 × 8 = 256; Drawn stops the
// program otherwise.
const Size Sizes[] = {{16, art::app_icon_16, 1}, {22, art::app_icon_22, 1},
                      {32, art::app_icon_32, 1}, {48, art::app_icon_48, 1},
                      {64, art::app_icon_32, 2}, {128, art::app_icon_32, 4},
                      {256, art::app_icon_32, 8}};

// Some sizes are stored twice: at their own scale and as the retina picture of half their size.
const struct {
    // Exactly four characters, as the container's entry header has them before a 4-byte length.
    const char *type;
    int pixels;
} IcnsEntries[] = {{"icp4", 16},  {"icp5", 32},  {"ic11", 32}, {"ic12", 64},
                   {"ic07", 128}, {"ic13", 256}, {"ic08", 256}};

QImage Drawn(const Size &size) {
    const QImage drawing = QImage(size.drawing.data()).convertToFormat(QImage::Format_ARGB32);
    QImage result(drawing.size() * size.factor, QImage::Format_ARGB32);
    // With factor 4, columns 0 to 3 of the result all read column 0 of the drawing.
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            result.setPixel(x, y, drawing.pixel(x / size.factor, y / size.factor));
    // Also catches a drawing that did not load: its image is null and comes out 0 × 0.
    if (result.width() != size.pixels || result.height() != size.pixels) {
        std::fprintf(stderr, "the %d px icon comes out %d × %d\n", size.pixels, result.width(),
                     result.height());
        std::exit(1);
    }
    return result;
}

struct Picture {
    int pixels;
    QByteArray png;
};

QByteArray Png(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write a PNG: %s\n", qPrintable(writer.errorString()));
        std::exit(1);
    }
    return bytes;
}

// The container's lengths are big-endian whatever the byte order of the machine.
QByteArray BigEndian32(qsizetype value) {
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(value), bytes.data());
    return bytes;
}

// Each length counts its own 8-byte header, so a PNG of 100 bytes is entered as 108. The 32 px
// picture goes in twice, as icp5 and ic11; 22 and 48 px match no entry and are left out.
QByteArray Icns(const std::vector<Picture> &pictures) {
    QByteArray body;
    for (const auto &entry : IcnsEntries)
        for (const Picture &picture : pictures)
            if (picture.pixels == entry.pixels)
                body += entry.type + BigEndian32(8 + picture.png.size()) + picture.png;
    return "icns" + BigEndian32(8 + body.size()) + body;
}

void Save(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    // Makes missing parent folders too, and accepts a directory that is already there.
    directory.mkpath(".");
    std::vector<Picture> pictures;
    for (const Size &size : Sizes) {
        pictures.push_back({size.pixels, Png(Drawn(size))});
        Save(directory.filePath(QString("tyupalka_%1.png").arg(size.pixels)), pictures.back().png);
    }
    Save(directory.filePath("tyupalka.icns"), Icns(pictures));
    return 0;
}
