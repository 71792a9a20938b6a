#pragma once

#include "art/art.h"
#include "known_rounds.h"
#include "x_desktop.h"

#include <QImage>
#include <QPoint>

// Where the pictures stand on the game window's board, as a screenshot shows them.

inline const RoundCells &FirstRound = KnownRounds[0];
inline const RoundCells &SecondRound = KnownRounds[1];
inline const RoundCells &ThirdRound = KnownRounds[2];

// At a scale of 2, each designed pixel is a square of 2 × 2 screen pixels.
inline bool Shows(const QImage &shot, QPoint origin, QPoint cell, art::Xpm picture, int scale = 1) {
    const QImage expected(picture);
    for (int y = 0; y < expected.height() * scale; ++y) {
        for (int x = 0; x < expected.width() * scale; ++x) {
            if (shot.pixel(origin + cell * scale + QPoint(x, y)) !=
                expected.pixel(x / scale, y / scale))
                return false;
        }
    }
    return true;
}

// The board's client origin on the screen; the figure's cell and the items' cells.
inline bool BoardShowsAt(QPoint origin, QPoint figure, const RoundCells &items, int scale = 1) {
    const QImage shot = Screenshot();
    const art::Xpm pictures[] = {art::item1, art::item2, art::item3, art::item4, art::item5};
    for (int i = 0; i < 5; ++i) {
        if (!Shows(shot, origin, {items[i].first, items[i].second}, pictures[i], scale))
            return false;
    }
    return Shows(shot, origin, figure, art::figure, scale);
}
