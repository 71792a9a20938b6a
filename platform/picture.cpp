#include "platform/picture.h"

#include <QtMath>

const QPixmap &SharpPicture::At(qreal devicePixelRatio) {
    const int scale = qMax(1, qCeil(devicePixelRatio));
    if (pixmap_.isNull() || pixmap_.devicePixelRatio() != scale) {
        pixmap_ = QPixmap::fromImage(
            image_.scaled(image_.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap_.setDevicePixelRatio(scale);
    }
    return pixmap_;
}

QImage TransparentAtBottomLeft(const QImage &image) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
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
