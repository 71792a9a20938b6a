/*
 * Registers a window class, makes a window of it with one button, and shows it once the button and
 * its font are in place. The loop in main then passes messages to Procedure, until destroying the
 * window posts the quit message that ends the loop.
 */
#include <windows.h>

// The floor for the Windows program's start-up: one white window of the game window's size at
// its place, with one push button in the forms' font, written straight on the API.
namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int main() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // DefWindowProcW erases with this brush, so the white background needs no paint code.
    windowClass.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"OneButtonWindow";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Тюпалка",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 291, 244, 560, 467,
                                  nullptr, nullptr, instance, nullptr);
    HWND button = CreateWindowExW(0, L"BUTTON", L"ЗАНОВО", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                  400, 304, 145, 25, window, nullptr, instance, nullptr);
    // A negative height asks for the height of the characters, here 11 units, without the internal
    // leading.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    SendMessageW(button, WM_SETFONT, WPARAM(font), FALSE);
    ShowWindow(window, SW_SHOW);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // WM_SETFONT leaves the font with the caller, so it has to outlive the button that draws with
    // it.
    DeleteObject(font);
    return int(message.wParam);
}
