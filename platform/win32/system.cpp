#include "platform/win32/system.h"

#include <algorithm>
#include <map>
#include <tuple>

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

int Scale() {
    static const int scale = [] {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return std::max(1, (dpi + 48) / 96);
    }();
    return scale;
}

// RUSSIAN_CHARSET: where the system's code page is not Cyrillic, the mapper then picks a face
// with Cyrillic letters instead of the Western raster font, which has none.
HFONT FontOf(const TFont &font) {
    static std::map<std::tuple<std::string, int, bool, bool>, HFONT> fonts;
    HFONT &made = fonts[{font.Name, font.Height, font.Bold, font.Italic}];
    if (!made) {
        made =
            CreateFontW(Scaled(font.Height), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic,
                        FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Widen(font.Name).c_str());
    }
    return made;
}

namespace {

// A top-down 32-bit bitmap, whose bytes in memory are the image's 0xAARRGGBB pixels, which are
// premultiplied: every pixel is either opaque or transparent black.
HBITMAP BitmapOf(const RgbaImage &image) {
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
    return bitmap;
}

} // namespace

const Picture &PictureOf(const RgbaImage &image) {
    static std::map<const RgbaImage *, Picture> pictures;
    auto found = pictures.find(&image);
    if (found == pictures.end())
        found = pictures.emplace(&image, Picture{BitmapOf(image), image.Width, image.Height}).first;
    return found->second;
}

HICON IconOf(Xpm xpm) {
    const RgbaImage image = Enlarged(DecodeXpm(xpm), Scale());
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
        RegisterClassExW(&windowClass);
    }
    return name;
}
