#pragma once

#include "art/art.h"
#include "designed.h"
#include "platform/scaling.h"

#include <QImage>
#include <QPoint>

// What a client area's pixels show, at a scale.

// A picture of `designed` pixels drawn `shown` display pixels wide is resampled nearest-neighbour:
// each designed pixel takes a run of one or more display pixels. The middle of the run is read,
// the designed pixel's centre at a whole scale.
inline int Middle(int designed, int shown, int index) {
    const auto start = [&](int i) { return (i * shown + designed - 1) / designed; };
    return (start(index) + start(index + 1)) / 2;
}

// Whether the picture stands in the cell, drawn into the cell's scaled rectangle.
inline bool Shows(const QImage &client, QPoint cell, art::Xpm picture, const DisplayScale &scale) {
    const QImage expected(picture.data());
    const TRect area = scale.Scaled(TRect{cell.x(), cell.y(), expected.width(), expected.height()});
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint at(area.Left + Middle(expected.width(), area.Width, x),
                            area.Top + Middle(expected.height(), area.Height, y));
            if (!client.rect().contains(at) || client.pixel(at) != expected.pixel(x, y))
                return false;
        }
    }
    return true;
}

// Whether the picture's opaque pixels stand somewhere in the image, each as it is.
inline bool ShowsAnywhere(const QImage &image, art::Xpm picture) {
    const QImage expected = QImage(picture.data()).convertToFormat(QImage::Format_ARGB32);
    const auto at = [&](int left, int top) {
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb pixel = expected.pixel(x, y);
                if (qAlpha(pixel) != 0 && image.pixel(left + x, top + y) != pixel)
                    return false;
            }
        }
        return true;
    };
    for (int top = 0; top + expected.height() <= image.height(); ++top) {
        for (int left = 0; left + expected.width() <= image.width(); ++left) {
            if (at(left, top))
                return true;
        }
    }
    return false;
}

// The same, drawn at a scale of the desktop's own, nearest-neighbour from positions rounded its own
// way: each designed pixel is read under its centre, or a display pixel beside that.
inline bool ShowsNear(const QImage &client, QPoint cell, art::Xpm picture, double drawn) {
    const QImage expected(picture.data());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint centre =
                ((QPointF(cell + QPoint(x, y)) + QPointF(0.5, 0.5)) * drawn).toPoint();
            bool seen = false;
            for (int dy = -1; dy <= 1 && !seen; ++dy) {
                for (int dx = -1; dx <= 1 && !seen; ++dx) {
                    const QPoint at = centre + QPoint(dx, dy);
                    seen = client.rect().contains(at) && client.pixel(at) == expected.pixel(x, y);
                }
            }
            if (!seen)
                return false;
        }
    }
    return true;
}

// The dotted cue of a button: a row that alternates, 1 to 4 designed pixels inside its face, where
// the two toolkits draw it on a button with a caption and with a glyph.
inline bool WearsCue(const QImage &client, const designed::Box &button, double scale) {
    for (int inside = 1; inside <= 4; ++inside) {
        const int y = int((button.top + inside) * scale);
        int changes = 0;
        for (int x = int((button.left + 6) * scale); x < int((button.left + 40) * scale); ++x)
            changes += client.pixel(x, y) != client.pixel(x + 1, y);
        if (changes > 10)
            return true;
    }
    return false;
}

// The glyph's black pixels, and nothing black where it is transparent, centred in the scaled
// button at its scaled size.
inline bool GlyphShows(const QImage &client, const designed::Box &button, art::Xpm glyph,
                       const DisplayScale &scale) {
    const QImage expected(glyph.data());
    const int width = scale.Scaled(expected.width()), height = scale.Scaled(expected.height());
    const TRect face = scale.Scaled(TRect{button.left, button.top, button.width, button.height});
    const QPoint corner(face.Left + (face.Width - width) / 2,
                        face.Top + (face.Height - height) / 2);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint at = corner + QPoint(Middle(expected.width(), width, x),
                                              Middle(expected.height(), height, y));
            const bool black = expected.pixel(x, y) == qRgb(0, 0, 0);
            if (!client.rect().contains(at) || (client.pixel(at) == qRgb(0, 0, 0)) != black)
                return false;
        }
    }
    return true;
}
