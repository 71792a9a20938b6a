#include "platform/win32/form_window.h"

#include "platform/form.h"
#include "platform/win32/application_window.h"
#include "platform/win32/control_windows.h"
#include "platform/win32/system.h"

namespace {

constexpr wchar_t PeerProperty[] = L"TyupalkaForm";
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Enlarged, the client area keeps the designed client size times the scale, inside the frame
// the screen's DPI gives.
RECT OuterRect(TRect designed, DWORD extendedStyle) {
    RECT rect{designed.Left, designed.Top, designed.Left + designed.Width,
              designed.Top + designed.Height};
    const int scale = Scale();
    if (scale == 1)
        return rect;
    RECT frame{};
    AdjustWindowRectExForDpi(&frame, Style, FALSE, extendedStyle, 96);
    RECT client{0, 0, (designed.Width - (frame.right - frame.left)) * scale,
                (designed.Height - (frame.bottom - frame.top)) * scale};
    AdjustWindowRectExForDpi(&client, Style, FALSE, extendedStyle, 96 * scale);
    return {designed.Left * scale, designed.Top * scale,
            designed.Left * scale + client.right - client.left,
            designed.Top * scale + client.bottom - client.top};
}

} // namespace

std::unique_ptr<FormPeer> NewFormPeer(TForm &form, FocusSink &focus, const FormLook &look) {
    return std::make_unique<FormWindow>(form, focus, look);
}

FormWindow::FormWindow(TForm &form, FocusSink &focus, const FormLook &look)
    : form_(form), focus_(focus), look_(look),
      background_(CreateSolidBrush(ColorRefOf(look.Color))) {
    if (look.Main)
        Make();
}

FormWindow::~FormWindow() {
    if (window_) {
        RemovePropW(window_, PeerProperty);
        DestroyWindow(window_);
        DestroyIcon(icon_);
    }
    DeleteObject(background_);
}

// Only the main form has a task-bar button: the others are owned windows of the same program.
void FormWindow::Make() {
    const DWORD extendedStyle = look_.Main ? WS_EX_APPWINDOW : 0;
    const RECT rect = OuterRect(look_.OuterBounds, extendedStyle);
    window_ = CreateWindowExW(extendedStyle, WindowClass(L"TyupalkaForm", Procedure),
                              Widen(look_.Caption).c_str(), Style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, ApplicationWindow(),
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    SetPropW(window_, PeerProperty, this);
    icon_ = IconOf(look_.Icon);
    SendMessageW(window_, WM_SETICON, ICON_BIG, LPARAM(icon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, LPARAM(icon_));
    for (ControlWindow *control : controls_)
        control->Make(window_);
}

HWND FormWindow::Handle() {
    if (!window_)
        Make();
    return window_;
}

void FormWindow::Adopt(ControlWindow &control) {
    controls_.push_back(&control);
    if (window_)
        control.Make(window_);
}

void FormWindow::Forget(ControlWindow &control) {
    std::erase(controls_, &control);
}

FormWindow *FormWindow::Of(HWND window) {
    return static_cast<FormWindow *>(GetPropW(window, PeerProperty));
}

// The focus cues show from the first frame, not only once the keyboard has been used.
void FormWindow::Show() {
    SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL),
                 0);
    ShowWindow(window_, SW_SHOW);
}

void FormWindow::Activate() {
    SetActiveWindow(Handle());
}

void FormWindow::Hide() {
    ShowWindow(window_, SW_HIDE);
}

void FormWindow::Focus(HWND child) {
    focusedChild_ = child;
    if (GetActiveWindow() == window_)
        SetFocus(child);
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (FormWindow *form = Of(window))
        return form->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window_, &client);
        FillRect(HDC(wParam), &client, background_);
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        COLORREF colour;
        const ControlWindow *control = ControlWindow::Of(HWND(lParam));
        if (control && control->TextColour(colour)) {
            SetTextColor(HDC(wParam), colour);
            SetBkMode(HDC(wParam), TRANSPARENT);
        }
        return LRESULT(background_);
    }
    case WM_DRAWITEM:
        if (ControlWindow *control = ControlWindow::Of(((DRAWITEMSTRUCT *)lParam)->hwndItem))
            control->Draw(*(DRAWITEMSTRUCT *)lParam);
        return TRUE;
    case WM_COMMAND:
        // An owner-drawn button reports a quick second click as a double click.
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED) {
            if (ControlWindow *control = ControlWindow::Of(HWND(lParam)))
                control->Control().Click();
        }
        return 0;
    case WM_ACTIVATE:
        Activated(wParam, lParam);
        break;
    // The focus goes on to the child that had it, or the first tab stop if that one is hidden.
    case WM_SETFOCUS:
        if (focusedChild_ && IsWindowVisible(focusedChild_))
            SetFocus(focusedChild_);
        else if (TControl *first = form_.NextControl(nullptr, Towards::Next, Walk::Tab))
            first->SetFocus();
        return 0;
    case WM_CLOSE:
        form_.Close();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Focus moves between another program and ours, or between two of our forms, reach the
// application; one form's deactivation in favour of another of ours is not a move of its own.
void FormWindow::Activated(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focused = GetFocus();
        if (focused && IsChild(window_, focused))
            focusedChild_ = focused;
        if (!Of(HWND(lParam)))
            focus_.FocusEntered(nullptr);
        return;
    }
    focus_.FocusEntered(&form_);
}
