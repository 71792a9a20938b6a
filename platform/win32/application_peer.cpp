#include "platform/win32/application_window.h"

#include "platform/component.h"
#include "platform/win32/control_windows.h"
#include "platform/win32/system.h"

namespace {

HWND owner = nullptr;

bool Down(int key) {
    return GetKeyState(key) < 0;
}

// The keypad's arrows are not extended keys, its Enter is.
KeyPress KeyPressOf(const MSG &message) {
    const bool extended = HIWORD(message.lParam) & KF_EXTENDED;
    KeyPress key;
    key.Shift = Down(VK_SHIFT);
    key.Ctrl = Down(VK_CONTROL);
    key.Alt = Down(VK_MENU);
    key.Meta = Down(VK_LWIN) || Down(VK_RWIN);
    switch (message.wParam) {
    case VK_LEFT:
        key.Which = extended ? Key::Left : Key::PadLeft;
        break;
    case VK_RIGHT:
        key.Which = extended ? Key::Right : Key::PadRight;
        break;
    case VK_UP:
        key.Which = extended ? Key::Up : Key::PadUp;
        break;
    case VK_DOWN:
        key.Which = extended ? Key::Down : Key::PadDown;
        break;
    case VK_TAB:
        key.Which = Key::Tab;
        break;
    case VK_RETURN:
        key.Which = extended ? Key::PadEnter : Key::Enter;
        break;
    case VK_F4:
        key.Which = Key::F4;
        break;
    default:
        break;
    }
    return key;
}

// The hidden window that owns the forms' windows as they are made; it is never shown.
class Win32Application : public ApplicationPeer {
  public:
    Win32Application(FocusSink &focus, const std::string &title) {
        owner = Made(CreateWindowExW(0, WindowClass(L"TyupalkaApplication", DefWindowProcW),
                                     Widen(title).c_str(), WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr));
        SetWindowLongPtrW(owner, GWLP_USERDATA, LONG_PTR(&focus));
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

void ReportFocus(TForm *form) {
    reinterpret_cast<FocusSink *>(GetWindowLongPtrW(owner, GWLP_USERDATA))->FocusEntered(form);
}

// The layer walks the focus itself, in creation order; the dialog manager's walk would follow
// the stacking order, and its arrow keys would reach the labels too.
bool HandledKey(const MSG &message) {
    ControlWindow *control = ControlWindow::Of(message.hwnd);
    return message.message == WM_KEYDOWN && control &&
           control->Control().KeyDown(KeyPressOf(message));
}

// The forms' windows report their focus moves through the hidden window.
std::unique_ptr<ApplicationPeer> NewApplicationPeer(FocusSink &focus, const std::string &title,
                                                    const char *) {
    return std::make_unique<Win32Application>(focus, title);
}
