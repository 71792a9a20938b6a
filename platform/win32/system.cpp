#include "platform/win32/system.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

std::wstring Widen(const std::string &text) {
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), result.data(), size);
    return result;
}

COLORREF ColorRefOf(TColor color) {
    switch (color.SystemColor) {
    case TColor::System::BtnFace:
        return GetSysColor(COLOR_BTNFACE);
    case TColor::System::WindowText:
        return GetSysColor(COLOR_WINDOWTEXT);
    case TColor::System::None:
        break;
    }
    return RGB((color.Rgb >> 16) & 0xFF, (color.Rgb >> 8) & 0xFF, color.Rgb & 0xFF);
}

DisplayScale SystemScale() {
    return DisplayScale::FromDpi(int(GetDpiForSystem()));
}

namespace {

HFONT MadeFont(const std::string &face, int pixels, const TFont &font) {
    return CreateFontW(-pixels, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic, FALSE, FALSE,
                       RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Widen(face).c_str());
}

// Whether the system made the raster face itself, with Cyrillic letters, at the character height
// asked for: the mapper otherwise gives a larger or smaller strike, or another face altogether.
bool IsRasterFaceAt(HFONT font, int pixels) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    wchar_t face[LF_FACESIZE]{};
    GetTextFaceW(screen, LF_FACESIZE, face);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return std::wstring(face) == L"MS Sans Serif" && metrics.tmCharSet == RUSSIAN_CHARSET &&
           !(metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) &&
           metrics.tmHeight - metrics.tmInternalLeading == pixels;
}

} // namespace

// The raster "MS Sans Serif" has the designed widths, but Cyrillic letters only on a Cyrillic
// system and few sizes; elsewhere its TrueType twin, which every Windows has, keeps every text
// within its designed room.
HFONT FontOf(const TFont &font, const DisplayScale &scale) {
    static std::map<std::tuple<std::string, int, bool, bool>, HFONT> fonts;
    const int pixels = scale.FontPixels(font.Height);
    HFONT &made = fonts[{font.Name, pixels, font.Bold, font.Italic}];
    if (!made) {
        made = MadeFont(font.Name, pixels, font);
        if (font.Name == "MS Sans Serif" && !IsRasterFaceAt(made, pixels)) {
            DeleteObject(made);
            made = MadeFont("Microsoft Sans Serif", pixels, font);
        }
    }
    return made;
}

namespace {

// A top-down 32-bit bitmap, whose bytes in memory are the image's 0xAARRGGBB pixels, which are
// premultiplied: every pixel is either opaque or transparent black. Its pixels are left in
// `shown`, if given, to be read once drawn on.
HBITMAP BitmapOf(const RgbaImage &image, const std::uint32_t **shown = nullptr) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.Width;
    info.bmiHeader.biHeight = -image.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap)
        std::copy(image.Pixels.begin(), image.Pixels.end(), static_cast<std::uint32_t *>(bits));
    if (shown)
        *shown = static_cast<const std::uint32_t *>(bits);
    return bitmap;
}

} // namespace

// The text is drawn in black on white, with room to spare on the right, and the last column
// with any ink found.
int InkedWidth(HFONT font, const std::wstring &text, SIZE extent) {
    const int width = extent.cx + 2 * extent.cy;
    const RgbaImage white{width, extent.cy,
                          std::vector<std::uint32_t>(std::size_t(width) * extent.cy, 0xFFFFFFFFu)};
    const std::uint32_t *pixels = nullptr;
    HBITMAP bitmap = BitmapOf(white, &pixels);
    if (!bitmap)
        return extent.cx;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    HGDIOBJ oldFont = SelectObject(memory, font);
    SetTextColor(memory, RGB(0, 0, 0));
    SetBkMode(memory, TRANSPARENT);
    TextOutW(memory, 0, 0, text.c_str(), int(text.size()));
    GdiFlush();
    int inked = extent.cx;
    for (int y = 0; y < extent.cy; ++y)
        for (int x = inked; x < width; ++x)
            if ((pixels[std::size_t(y) * width + x] & 0xFFFFFFu) != 0xFFFFFFu)
                inked = x + 1;
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return inked;
}

Picture PictureOf(const RgbaImage &image) {
    return {BitmapOf(image), image.Width, image.Height};
}

HICON IconOf(Xpm xpm, const DisplayScale &scale) {
    const RgbaImage image = Enlarged(DecodeXpm(xpm), scale.WholeFactor());
    // The mask's rows are whole 16-bit words; a set bit is a transparent pixel.
    const int stride = (image.Width + 15) / 16 * 2;
    std::vector<BYTE> mask(std::size_t(stride) * image.Height, 0);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            if ((image.At(x, y) >> 24) == 0)
                mask[y * stride + x / 8] |= BYTE(0x80 >> (x % 8));
    ICONINFO info{TRUE, 0, 0, CreateBitmap(image.Width, image.Height, 1, 1, mask.data()),
                  BitmapOf(image)};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return icon;
}

namespace {

// A program with no window of its own says so in the system's message box.
[[noreturn]] void CannotGoOn(const wchar_t *call) {
    const DWORD error = GetLastError();
    const std::wstring text = std::wstring(L"Окно игры не открывается: система отказала в ") +
                              call + L" (ошибка " + std::to_wstring(error) + L").";
    MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONERROR);
    ExitProcess(1);
}

} // namespace

HICON ProgramIcon(int metric, const DisplayScale &scale) {
    const int size = GetSystemMetricsForDpi(metric, UINT(scale.Dpi()));
    return HICON(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size,
                            LR_DEFAULTCOLOR));
}

const wchar_t *WindowClass(const wchar_t *name, WNDPROC procedure) {
    WNDCLASSEXW known{};
    known.cbSize = sizeof(known);
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), name, &known)) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = name;
        if (!RegisterClassExW(&windowClass))
            CannotGoOn(L"RegisterClassExW");
    }
    return name;
}

HWND Made(HWND window) {
    if (!window)
        CannotGoOn(L"CreateWindowExW");
    return window;
}
