#include "platform/qt/conversions.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

QColor ToQColor(TColor color) {
    switch (color.SystemColor) {
    case TColor::System::BtnFace:
        return QGuiApplication::palette().color(QPalette::Button);
    case TColor::System::WindowText:
        return QGuiApplication::palette().color(QPalette::WindowText);
    case TColor::System::None:
        break;
    }
    return QColor(QRgb(color.Rgb));
}

// Liberation Sans has Cyrillic and keeps every designed text within a few pixels of its designed
// width. It is asked for by name: a request for the absent "MS Sans Serif" would make fontconfig
// build fallback lists at every font the program loads.
QFont ToQFont(const TFont &font) {
    QFont result(font.Name == "MS Sans Serif" ? QStringLiteral("Liberation Sans")
                                              : ToQString(font.Name));
    result.setPixelSize(-font.Height);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    return result;
}

QImage ToQImage(const RgbaImage &image) {
    QImage result(image.Width, image.Height, QImage::Format_ARGB32);
    for (int y = 0; y < image.Height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < image.Width; ++x)
            line[x] = image.At(x, y);
    }
    return result;
}

void ApplyFont(QWidget *widget, const TFont &font) {
    widget->setFont(ToQFont(font));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    widget->setPalette(palette);
}
