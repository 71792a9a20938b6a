#pragma once

#include "platform/geometry.h"
#include "platform/xpm.h"

// How designed pixels, laid out at 96 dots per inch, are shown on a display of another scale:
// 120, 144 and 192 dots per inch, or device pixel ratios of 1.25, 1.5 and 2. Everything keeps
// its share of the screen; rectangles are scaled by their edges, so that controls that touch
// still touch and a control inside its window stays inside.
class DisplayScale {
  public:
    static constexpr int DesignedDpi = 96;

    static DisplayScale FromDpi(int dpi);
    // A toolkit's device pixels per designed pixel.
    static DisplayScale FromDevicePixelRatio(double ratio);

    int Dpi() const { return dpi_; }

    // The nearest display pixel, halves upwards.
    int Scaled(int designed) const;
    TPoint Scaled(TPoint designed) const;
    TRect Scaled(TRect designed) const;

    // The character height of a designed font (Height < 0, in designed pixels), in display
    // pixels.
    int FontPixels(int designedHeight) const;

    // The art is enlarged by this whole factor and then drawn nearest-neighbour into its scaled
    // rectangle: at a whole scale every designed pixel is an exact square, at any other scale
    // each is one or two display pixels wide, never smoothed.
    int WholeFactor() const;
    // Whether a designed pixel is a whole number of display pixels. At any other scale a toolkit
    // that reports sizes in designed pixels may report one a pixel short of the size it was asked.
    bool IsWhole() const { return dpi_ % DesignedDpi == 0; }

    friend bool operator==(const DisplayScale &, const DisplayScale &) = default;

  private:
    explicit DisplayScale(int dpi) : dpi_(dpi) {}

    int dpi_;
};

// The image drawn into a rectangle of the given size, each display pixel taking the colour of the
// image pixel it falls in: never smoothed, and at a whole factor exactly Enlarged.
RgbaImage Resampled(const RgbaImage &image, int width, int height);

// The image drawn into a rectangle smaller than itself, each display pixel the average of the
// image's pixels by the share of it they cover, their alpha weighing their colour: a line one
// image pixel wide comes out fainter but stays, where nearest-neighbour would drop it.
RgbaImage Averaged(const RgbaImage &image, int width, int height);
