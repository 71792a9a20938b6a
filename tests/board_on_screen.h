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

inline bool Shows(const QImage &shot, QPoint origin, QPoint cell, art::Xpm picture) {
    const QImage expected(picture);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (shot.pixel(origin + cell + QPoint(x, y)) != expected.pixel(x, y))
                return false;
        }
    }
    return true;
}

// The board's client origin on the screen; the figure's cell and the items' cells.
inline bool BoardShowsAt(QPoint origin, QPoint figure, const RoundCells &items) {
    const QImage shot = Screenshot();
    const art::Xpm pictures[] = {art::item1, art::item2, art::item3, art::item4, art::item5};
    for (int i = 0; i < 5; ++i) {
        if (!Shows(shot, origin, {items[i].first, items[i].second}, pictures[i]))
            return false;
    }
    return Shows(shot, origin, figure, art::figure);
}
