#include "platform/qt/sharp_picture.h"

#include "platform/qt/conversions.h"

#include "platform/scaling.h"

#include <map>

const QPixmap &SharpPicture::At(qreal devicePixelRatio) {
    const int scale = DisplayScale::FromDevicePixelRatio(devicePixelRatio).WholeFactor();
    if (pixmap_.isNull() || pixmap_.devicePixelRatio() != scale) {
        pixmap_ = QPixmap::fromImage(
            image_.scaled(image_.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap_.setDevicePixelRatio(scale);
    }
    return pixmap_;
}

std::shared_ptr<SharpPicture> SharedPicture(const RgbaImage &image) {
    static std::map<const RgbaImage *, std::weak_ptr<SharpPicture>> pictures;
    std::weak_ptr<SharpPicture> &shared = pictures[&image];
    std::shared_ptr<SharpPicture> picture = shared.lock();
    if (!picture) {
        picture = std::make_shared<SharpPicture>(ToQImage(image));
        shared = picture;
    }
    return picture;
}
