#pragma once

#include "platform/color.h"

#include <QFont>
#include <QString>

// A designed font: Height < 0 is the character height in pixels at 96 dots per inch.
struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = -11;
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;

    QFont ToQFont() const;
};

class QWidget;

// Gives the widget the font and its colour.
void ApplyFont(QWidget *widget, const TFont &font);

// Stands a scalable font in for each designed face that the system may not have.
void SubstituteDesignedFonts();
