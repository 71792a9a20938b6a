/*
 * Turns XPM data into pixmaps enlarged by whole factors. SharedPicture finds or decodes the image,
 * and At builds the pixmap when first asked and again when the scale changes.
 */
#include "platform/picture.h"

#include <QtMath>

#include <map>
#include <utility>

const QPixmap &SharpPicture::At(qreal devicePixelRatio) {
    // Rounds up: at a ratio of 1.25 the scale is 2, so a 32-pixel image becomes 64 pixels that
    // still count as 32 logical ones.
    const int scale = qMax(1, qCeil(devicePixelRatio));
    if (pixmap_.isNull() || pixmap_.devicePixelRatio() != scale) {
        pixmap_ = QPixmap::fromImage(
            image_.scaled(image_.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap_.setDevicePixelRatio(scale);
    }
    return pixmap_;
}

namespace {

QImage TransparentAtBottomLeft(const QImage &image) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, because the loop clears this very pixel too.
    const QRgb transparent = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return result;
}

} // namespace

std::shared_ptr<SharpPicture> SharedPicture(Xpm xpm, bool glyph) {
    // Weak pointers let a picture die with its last user; an expired entry is decoded again on the
    // next request. The flag is part of the key because a glyph's pixels differ from the plain
    // image's.
    static std::map<std::pair<Xpm, bool>, std::weak_ptr<SharpPicture>> pictures;
    std::weak_ptr<SharpPicture> &shared = pictures[{xpm, glyph}];
    std::shared_ptr<SharpPicture> picture = shared.lock();
    if (!picture) {
        const QImage image(xpm);
        picture = std::make_shared<SharpPicture>(glyph ? TransparentAtBottomLeft(image) : image);
        shared = picture;
    }
    return picture;
}
