#pragma once

#include <QColor>
#include <QPalette>

// A fixed colour, or one of the system's colours looked up when it is used.
class TColor {
  public:
    constexpr TColor(QRgb rgb) : rgb_(rgb) {}
    constexpr TColor(QPalette::ColorRole role) : role_(role), system_(true) {}

    QColor ToQColor() const;

  private:
    QRgb rgb_ = 0;
    QPalette::ColorRole role_ = QPalette::NoRole;
    bool system_ = false;
};

inline constexpr TColor clWhite{0xFFFFFFu};
inline constexpr TColor clNavy{0x000080u};
inline constexpr TColor clRed{0xFF0000u};
inline constexpr TColor clMaroon{0x800000u};
inline constexpr TColor clBtnFace{QPalette::Button};
inline constexpr TColor clWindowText{QPalette::WindowText};
