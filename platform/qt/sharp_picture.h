#pragma once

#include "platform/xpm.h"

#include <QImage>
#include <QPixmap>

#include <memory>

// An image drawn sharp at any device pixel ratio: enlarged by whole pixels, never smoothed.
class SharpPicture {
  public:
    explicit SharpPicture(const QImage &image) : image_(image) {}

    QSize Size() const { return image_.size(); }
    const QPixmap &At(qreal devicePixelRatio);

  private:
    QImage image_;
    QPixmap pixmap_;
};

// The picture of an image, shared by every control that shows it while any does.
std::shared_ptr<SharpPicture> SharedPicture(const RgbaImage &image);
