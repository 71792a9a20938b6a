#include "platform/qt/sharp_picture.h"

#include "platform/qt/conversions.h"

#include "platform/scaling.h"

#include <QPainter>
#include <QWidget>

// Qt would place a widget at its scaled position, which at a fractional ratio falls between
// device pixels, and scale the picture by the painter: each picture is drawn instead at device
// pixels the window's rectangles round to.
void SharpPicture::Draw(QPainter &painter, const QWidget &widget, TRect shown) {
    const qreal ratio = widget.devicePixelRatioF();
    QPixmap &pixmap = pixmaps_[{shown.Width, shown.Height}];
    if (pixmap.isNull() || pixmap.devicePixelRatio() != ratio) {
        pixmap = QPixmap::fromImage(ToQImage(Resampled(image_, shown.Width, shown.Height)));
        pixmap.setDevicePixelRatio(ratio);
    }
    const QPoint origin = widget.mapTo(widget.window(), QPoint(0, 0));
    painter.drawPixmap(QPointF(shown.Left / ratio - origin.x(), shown.Top / ratio - origin.y()),
                       pixmap);
}

TRect DeviceRect(const QWidget &widget, QRect area) {
    const QPoint origin = widget.mapTo(widget.window(), area.topLeft());
    return DisplayScale::FromDevicePixelRatio(widget.devicePixelRatioF())
        .Scaled(TRect{origin.x(), origin.y(), area.width(), area.height()});
}

std::shared_ptr<SharpPicture> SharedPicture(const RgbaImage &image) {
    static std::map<const RgbaImage *, std::weak_ptr<SharpPicture>> pictures;
    std::weak_ptr<SharpPicture> &shared = pictures[&image];
    std::shared_ptr<SharpPicture> picture = shared.lock();
    if (!picture) {
        picture = std::make_shared<SharpPicture>(image);
        shared = picture;
    }
    return picture;
}
