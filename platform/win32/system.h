#pragma once

#include "platform/color.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/xpm.h"

#include <windows.h>

#include <string>

// What the Win32 peers share: text, colours, fonts, pictures and the scale of the screen.

std::wstring Widen(const std::string &text);
COLORREF ColorRefOf(TColor color);

// The whole screen pixels one designed pixel takes, the nearest to the screen's DPI / 96: 2 at
// 192 dots per inch.
int Scale();
inline int Scaled(int designed) {
    return designed * Scale();
}

// Fonts live as long as the program; each designed font is made once.
HFONT FontOf(const TFont &font);

// A bitmap of premultiplied pixels, for AlphaBlend.
struct Picture {
    HBITMAP bitmap;
    int width;
    int height;
};
// Made once for the program's lifetime.
const Picture &PictureOf(const RgbaImage &image);
// The picture enlarged to the screen's scale, its transparent pixels masked.
HICON IconOf(Xpm xpm);

// Registers the class on first use.
const wchar_t *WindowClass(const wchar_t *name, WNDPROC procedure);
