#include <windows.h>

// Holds Wine's virtual desktop open between the measured starts, as the desktop of Windows is
// always there: a program of that desktop that shows nothing and waits until it is ended.
int main() {
    CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                    nullptr);
    Sleep(INFINITE);
}
