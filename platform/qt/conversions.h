#pragma once

#include "platform/color.h"
#include "platform/font.h"
#include "platform/xpm.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <string>

class QWidget;

inline QString ToQString(const std::string &text) {
    return QString::fromStdString(text);
}

QColor ToQColor(TColor color);
QFont ToQFont(const TFont &font);
QImage ToQImage(const RgbaImage &image);

// Gives the widget the font and the font's colour.
void ApplyFont(QWidget *widget, const TFont &font);
