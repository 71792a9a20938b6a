#pragma once

#include "platform/color.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/scaling.h"
#include "platform/xpm.h"

#include <windows.h>

#include <string>

// What the Win32 peers share: text, colours, fonts and pictures.

std::wstring Widen(const std::string &text);
COLORREF ColorRefOf(TColor color);

// The scale of the screen the program starts on.
DisplayScale SystemScale();

// The designed font at the scale; fonts live as long as the program, each made once.
HFONT FontOf(const TFont &font, const DisplayScale &scale);

// How far the text inks from x = 0 in the font, at least its measured extent: a glyph may ink
// past its advance, and a substitute face may draw a line wider than it measures it.
int InkedWidth(HFONT font, const std::wstring &text, SIZE extent);

// A bitmap of premultiplied pixels, for AlphaBlend.
struct Picture {
    HBITMAP bitmap;
    int width;
    int height;
};
Picture PictureOf(const RgbaImage &image);
// The picture enlarged to the scale, its transparent pixels masked.
HICON IconOf(Xpm xpm, const DisplayScale &scale);

// The program's own icon, the one of its file and shortcut, at the size of the system metric
// SM_CXICON or SM_CXSMICON at this scale; none in a program without it.
HICON ProgramIcon(int metric, const DisplayScale &scale);

// Registers the class on first use.
const wchar_t *WindowClass(const wchar_t *name, WNDPROC procedure);
// The window CreateWindowExW made; if it made none, the program cannot go on and ends saying so.
HWND Made(HWND window);
