#include "platform/font.h"

#include <QWidget>

QFont TFont::ToQFont() const {
    QFont font(Name);
    font.setPixelSize(-Height);
    font.setBold(Bold);
    font.setItalic(Italic);
    return font;
}

void ApplyFont(QWidget *widget, const TFont &font) {
    widget->setFont(font.ToQFont());
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, font.Color.ToQColor());
    widget->setPalette(palette);
}

// Liberation Sans has Cyrillic and keeps every designed text within a few pixels of its
// designed width; the usual fallback, DejaVu Sans, is about 15 % wider.
void SubstituteDesignedFonts() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}
