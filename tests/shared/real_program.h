#pragma once

#include "art/art.h"
#include "designed.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

// What the tests of the real program share, whatever window system shows it.

inline const RoundCells &FirstRound = KnownRounds[0];
inline const RoundCells &SecondRound = KnownRounds[1];
inline const RoundCells &ThirdRound = KnownRounds[2];

// What an input should change is waited for up to this long.
constexpr int Patience = 5000;

inline QString Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Whether the screenshot shows the picture in the cell of the board whose client area begins
// at origin. At a scale of 2, each designed pixel is a square of 2 × 2 screen pixels.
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

inline QPoint Cell(const std::pair<int, int> &cell) {
    return {cell.first, cell.second};
}

inline bool BoardShows(const QImage &shot, QPoint origin, QPoint figure, const RoundCells &items,
                       int scale = 1) {
    const art::Xpm pictures[] = {art::item1, art::item2, art::item3, art::item4, art::item5};
    for (int i = 0; i < 5; ++i) {
        if (!Shows(shot, origin, Cell(items[i]), pictures[i], scale))
            return false;
    }
    return Shows(shot, origin, figure, art::figure, scale);
}
