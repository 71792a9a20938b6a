#pragma once

#include <QImage>
#include <QPixmap>

#include <memory>

// Xpm: an XPM image compiled into the program, as QImage reads it.
using Xpm = const char *const *;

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

// The picture of an XPM, decoded once and shared by every control that shows it while any does;
// a glyph's pixels of its bottom-left pixel's colour are transparent.
std::shared_ptr<SharpPicture> SharedPicture(Xpm xpm, bool glyph);
