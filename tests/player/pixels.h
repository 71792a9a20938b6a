#pragma once

#include "art/art.h"
#include "designed.h"

#include <QImage>
#include <QPoint>

#include <cmath>

// What a client area's pixels show, at a scale.

// Whether the picture stands in the cell, each designed pixel read at its centre: exact at whole
// scales and wherever a nearest-neighbour enlargement puts the pixel's edges.
inline bool Shows(const QImage &client, QPoint cell, art::Xpm picture, double scale) {
    const QImage expected(picture);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint at(int(std::floor((cell.x() + x + 0.5) * scale)),
                            int(std::floor((cell.y() + y + 0.5) * scale)));
            if (!client.rect().contains(at) || client.pixel(at) != expected.pixel(x, y))
                return false;
        }
    }
    return true;
}

// The dotted cue of a button: a row 4 designed pixels inside its face that alternates.
inline bool WearsCue(const QImage &client, const designed::Box &button, double scale) {
    const int y = int((button.top + 4) * scale);
    int changes = 0;
    for (int x = int((button.left + 6) * scale); x < int((button.left + 40) * scale); ++x)
        changes += client.pixel(x, y) != client.pixel(x + 1, y);
    return changes > 10;
}

// The glyph's black pixels, and nothing black where it is transparent, centred in the button.
inline bool GlyphShows(const QImage &client, const designed::Box &button, art::Xpm glyph,
                       double scale) {
    const QImage expected(glyph);
    const QPoint corner(button.left + (button.width - expected.width()) / 2,
                        button.top + (button.height - expected.height()) / 2);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QPoint at(int(std::floor((corner.x() + x + 0.5) * scale)),
                            int(std::floor((corner.y() + y + 0.5) * scale)));
            const bool black = expected.pixel(x, y) == qRgb(0, 0, 0);
            if (!client.rect().contains(at) || (client.pixel(at) == qRgb(0, 0, 0)) != black)
                return false;
        }
    }
    return true;
}
