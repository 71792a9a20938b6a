/*
 * Decodes the XPM pictures into GDI bitmaps, builds the window with its arrows, bars, pieces and
 * buttons while it is still hidden, then shows it and runs the message loop. Each arrow and piece
 * window keeps a pointer to its Bitmap in its user data. Of reads that pointer back when DrawArrow
 * or PictureProcedure paints. The bitmaps live in a vector in main, which must neither move nor
 * end while those windows can still paint.
 */
#include "art/art.h"
#include "platform/win32/system.h"
#include "platform/xpm.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// The game window's first frame as a program straight on the API makes it: the same window,
// controls, glyphs and pictures, the pieces where the first lay-out puts them and the focus on
// the first arrow. Nothing can be played.
namespace {

const HINSTANCE Instance = GetModuleHandleW(nullptr);
const HBRUSH White = HBRUSH(GetStockObject(WHITE_BRUSH));
// Null until main has made the arrow, which it does before showing the window, because
// WindowProcedure hands the focus to this handle.
HWND firstArrow = nullptr;

struct Bitmap {
    HBITMAP bitmap;
    int width;
    int height;
    // DrawArrow leaves out pixels of this colour, so the button face shows through there.
    COLORREF bottomLeft;
};

// The negative height makes the bitmap top-down, so its rows lie in the order of the decoded
// pixels. At 32 bits a pixel the rows have no padding, and one copy fills them all. The corner has
// to be repacked, since a COLORREF keeps red in its lowest byte: a pixel of 0x000080 has blue 128
// and becomes 0x800000.
Bitmap BitmapOf(art::Xpm xpm) {
    const RgbaImage image = DecodeXpm(xpm);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.Width;
    info.bmiHeader.biHeight = -image.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::copy(image.Pixels.begin(), image.Pixels.end(), static_cast<std::uint32_t *>(bits));
    const std::uint32_t corner = image.At(0, image.Height - 1);
    return {bitmap, image.Width, image.Height,
            RGB((corner >> 16) & 0xFF, (corner >> 8) & 0xFF, corner & 0xFF)};
}

// Later children over earlier ones, as they are made.
HWND Child(HWND parent, const wchar_t *windowClass, const wchar_t *text, DWORD style, RECT bounds,
           const Bitmap *picture = nullptr) {
    // The right and bottom of bounds hold a width and a height, not edges: {448, 56, 49, 49} is a
    // 49 × 49 control at (448, 56). WS_CLIPSIBLINGS keeps a control from painting over a sibling
    // above it, which matters where the arrows overlap by a pixel or more.
    HWND child = CreateWindowExW(
        0, windowClass, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, bounds.left,
        bounds.top, bounds.right, bounds.bottom, parent, nullptr, Instance, nullptr);
    SetWindowLongPtrW(child, GWLP_USERDATA, LONG_PTR(picture));
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return child;
}

// Valid only for windows made with a picture, the arrows and the pieces; the bars and the
// captioned buttons hold null here.
const Bitmap &Of(HWND window) {
    return *reinterpret_cast<const Bitmap *>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Runs for each WM_DRAWITEM of an owner-drawn arrow. The item's rectangle starts at (0, 0), so its
// right and bottom serve as width and height: a 33-pixel glyph on a 49-pixel button starts at (49
// - 33) / 2 = 8, or at 9 while pushed.
void DrawArrow(const DRAWITEMSTRUCT &item) {
    const Bitmap &glyph = Of(item.hwndItem);
    RECT face = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const int shift = pushed ? 1 : 0;
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(memory, glyph.bitmap);
    GdiTransparentBlt(item.hDC, (item.rcItem.right - glyph.width) / 2 + shift,
                      (item.rcItem.bottom - glyph.height) / 2 + shift, glyph.width, glyph.height,
                      memory, 0, 0, glyph.width, glyph.height, glyph.bottomLeft);
    // A bitmap can be selected into only one device context at a time, so it is released before
    // the context goes and can be selected again at the next paint.
    SelectObject(memory, old);
    DeleteDC(memory);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(item.hDC, &focus);
    }
}

// Reports the background as erased without drawing, since the picture covers the whole 25 × 25
// window; erasing first could only add flicker.
LRESULT CALLBACK PictureProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    const Bitmap &picture = Of(window);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture.bitmap);
    BitBlt(dc, 0, 0, picture.width, picture.height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    EndPaint(window, &paint);
    return 0;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORBTN:
        return LRESULT(White);
    case WM_DRAWITEM:
        DrawArrow(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    // Activation gives the focus to the top-level window itself, which passes it on so that the
    // arrow draws its focus rectangle.
    case WM_SETFOCUS:
        SetFocus(firstArrow);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Returns the name so that a call can stand as the class argument of CreateWindowExW: arguments
// are evaluated first, so the class exists by the time the window is made.
const wchar_t *Register(const wchar_t *name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
    return name;
}

} // namespace

int main() {
    HWND window =
        CreateWindowExW(WS_EX_APPWINDOW, Register(L"PlainGameWindow", WindowProcedure, White),
                        L"Тюпалка", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 291, 244, 560, 467,
                        nullptr, nullptr, Instance, nullptr);
    const HICON icon = IconOf(art::icon_game);
    SendMessageW(window, WM_SETICON, ICON_BIG, LPARAM(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, LPARAM(icon));
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    // Four glyphs and six pieces; the windows keep pointers into it.
    std::vector<Bitmap> pictures;
    // Growing past the reserved capacity would move the elements and leave the windows with
    // dangling pointers, so another arrow or piece needs a larger number here.
    pictures.reserve(10);
    // The name becomes the window text only; DrawArrow paints the glyph and no text.
    const auto arrow = [&](RECT bounds, art::Xpm glyph, const wchar_t *name) {
        pictures.push_back(BitmapOf(glyph));
        return Child(window, L"BUTTON", name, BS_OWNERDRAW | WS_TABSTOP, bounds, &pictures.back());
    };
    const auto button = [&](RECT bounds, const wchar_t *caption) {
        SendMessageW(Child(window, L"BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP, bounds),
                     WM_SETFONT, WPARAM(font), FALSE);
    };
    // The bars need no procedure of their own: DefWindowProcW erases them with the navy class
    // brush, which the system owns once the class is registered.
    const wchar_t *bar = Register(L"PlainBar", DefWindowProcW, CreateSolidBrush(RGB(0, 0, 128)));
    const wchar_t *picture = Register(L"PlainPicture", PictureProcedure, nullptr);
    const auto piece = [&](POINT at, art::Xpm xpm) {
        pictures.push_back(BitmapOf(xpm));
        Child(window, picture, L"", WS_TABSTOP, {at.x, at.y, 25, 25}, &pictures.back());
    };

    firstArrow = arrow({448, 56, 49, 49}, art::arrow_up, L"Вверх");
    arrow({496, 104, 49, 49}, art::arrow_right, L"Вправо");
    arrow({448, 152, 51, 49}, art::arrow_down, L"Вниз");
    arrow({400, 104, 49, 49}, art::arrow_left, L"Влево");
    Child(window, bar, L"", 0, {0, 378, 378, 17});
    Child(window, bar, L"", 0, {378, 0, 17, 395});
    button({400, 304, 145, 25}, L"ЗАНОВО");
    piece({300, 50}, art::item2);
    piece({75, 225}, art::item3);
    piece({0, 0}, art::item1);
    piece({100, 50}, art::item4);
    piece({125, 125}, art::item5);
    piece({350, 350}, art::figure);
    button({400, 336, 145, 25}, L"ИНФОРМАЦИЯ ОБ.....");
    button({400, 368, 145, 25}, L"ПРАВИЛА");

    // Clears the flags that hide focus rectangles and access-key underlines until the keyboard is
    // used. DefWindowProcW passes the change down to the children, so they have to exist by now.
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL),
                 0);
    ShowWindow(window, SW_SHOW);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
