#pragma once

#include "platform/geometry.h"
#include "platform/xpm.h"

#include <QPixmap>

#include <map>
#include <memory>
#include <utility>

class QPainter;
class QWidget;

// An image drawn sharp at any device pixel ratio: resampled to whole device pixels and drawn 1:1,
// never smoothed.
class SharpPicture {
  public:
    explicit SharpPicture(const RgbaImage &image) : image_(image) {}

    QSize Size() const { return {image_.Width, image_.Height}; }
    // Into the rectangle of `shown`, in the device pixels of the widget's window.
    void Draw(QPainter &painter, const QWidget &widget, TRect shown);

  private:
    const RgbaImage &image_;
    // By size: at a fractional scale the same image may be shown a pixel wider in one place.
    std::map<std::pair<int, int>, QPixmap> pixmaps_;
};

// The widget's rectangle, or one in its coordinates, in its window's device pixels, scaled by its
// edges.
TRect DeviceRect(const QWidget &widget, QRect area);

// The picture of an image, shared by every control that shows it while any does.
std::shared_ptr<SharpPicture> SharedPicture(const RgbaImage &image);
