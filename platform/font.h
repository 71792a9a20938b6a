#pragma once

#include "platform/color.h"

#include <string>

// A designed font: Height < 0 is the character height in pixels at 96 dots per inch.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
};
