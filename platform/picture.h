#pragma once

#include <QImage>
#include <QPixmap>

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

// The image with every pixel of its bottom-left pixel's colour made transparent.
QImage TransparentAtBottomLeft(const QImage &image);
