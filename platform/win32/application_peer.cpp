#include "platform/win32/application_window.h"

#include "platform/component.h"
#include "platform/win32/control_windows.h"
#include "platform/win32/system.h"

#include <optional>

namespace {

HWND owner = nullptr;

bool Down(int key) {
    return GetKeyState(key) < 0;
}

std::optional<FocusKey> FocusKeyOf(WPARAM key) {
    if (Down(VK_CONTROL) || Down(VK_MENU))
        return std::nullopt;
    if (key == VK_TAB)
        return Down(VK_SHIFT) ? FocusKey::BackTab : FocusKey::Tab;
    if (Down(VK_SHIFT))
        return std::nullopt;
    switch (key) {
    case VK_LEFT:
        return FocusKey::Left;
    case VK_RIGHT:
        return FocusKey::Right;
    case VK_UP:
        return FocusKey::Up;
    case VK_DOWN:
        return FocusKey::Down;
    case VK_RETURN:
        return FocusKey::Enter;
    default:
        return std::nullopt;
    }
}

// The layer walks the focus itself, in creation order; the dialog manager's walk would follow
// the stacking order, and its arrow keys would reach the labels too.
bool HandledKey(const MSG &message) {
    if (message.message != WM_KEYDOWN)
        return false;
    ControlWindow *control = ControlWindow::Of(message.hwnd);
    const std::optional<FocusKey> key = FocusKeyOf(message.wParam);
    if (!control || !key)
        return false;
    control->Control().KeyDown(*key);
    return true;
}

// The hidden window that owns the forms' windows as they are made; it is never shown.
class Win32Application : public ApplicationPeer {
  public:
    explicit Win32Application(const std::string &title) {
        owner = Made(CreateWindowExW(0, WindowClass(L"TyupalkaApplication", DefWindowProcW),
                                     Widen(title).c_str(), WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr));
    }
    ~Win32Application() override {
        DestroyWindow(owner);
        owner = nullptr;
    }

    int Run() override {
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (HandledKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return int(message.wParam);
    }

    void Quit() override { PostQuitMessage(0); }
};

} // namespace

HWND ApplicationWindow() {
    return owner;
}

// The forms' windows report the focus moves themselves.
std::unique_ptr<ApplicationPeer> NewApplicationPeer(FocusSink &, const std::string &title,
                                                    const char *) {
    return std::make_unique<Win32Application>(title);
}
