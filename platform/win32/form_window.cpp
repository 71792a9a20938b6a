#include "platform/win32/form_window.h"

#include "platform/form.h"
#include "platform/win32/application_window.h"
#include "platform/win32/control_windows.h"
#include "platform/win32/system.h"
#include "platform/work_area.h"

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t PeerProperty[] = L"TyupalkaForm";
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// How long a restored window waits before it reports the restore: openbox was seen to hand it the
// focus 45 ms after Wine had restored it.
constexpr UINT_PTR RestoreTimer = 1;
constexpr UINT RestorePatience = 150;

TRect RectOf(const RECT &rect) {
    return {int(rect.left), int(rect.top), int(rect.right - rect.left),
            int(rect.bottom - rect.top)};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM monitors) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info))
        reinterpret_cast<std::vector<Monitor> *>(monitors)->push_back(
            {RectOf(info.rcMonitor), RectOf(info.rcWork)});
    return TRUE;
}

// The outer rectangle within the work area of the monitor it is mostly on.
RECT PlacedOnMonitor(const RECT &outer) {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, LPARAM(&monitors));
    const TRect placed = PlacedOnMonitors(RectOf(outer), monitors);
    return {placed.Left, placed.Top, placed.Left + placed.Width, placed.Top + placed.Height};
}

} // namespace

std::unique_ptr<FormPeer> NewFormPeer(TForm &form, const FormLook &look) {
    return std::make_unique<FormWindow>(form, look);
}

FormWindow::FormWindow(TForm &form, const FormLook &look)
    : form_(form), look_(look), designed_(look.OuterBounds),
      extendedStyle_(look.Main ? DWORD(WS_EX_APPWINDOW) : 0), scale_(SystemScale()),
      background_(CreateSolidBrush(ColorRefOf(look.Color))) {}

FormWindow::~FormWindow() {
    if (window_) {
        RemovePropW(window_, PeerProperty);
        DestroyWindow(window_);
        DestroyIcon(icon_);
        if (smallIcon_ != icon_)
            DestroyIcon(smallIcon_);
    }
    DeleteObject(background_);
}

// Every form's window is made owned by the hidden window, so that any of them may cover another
// and Wine puts them all in one X window group, within which an X window manager gives a new
// window the keys at once. The others are pop-ups too: Wine tells an X window manager that an
// owned pop-up is a dialog, which it gives the keys as it opens although the window stays out of
// the task bar. The main one is marked for the task bar, and freed of its owner as it is first
// activated (see Handle).
void FormWindow::Make() {
    const RECT rect = PlacedOnMonitor(OuterRect(scale_.Scaled(designed_.TopLeft())));
    window_ = Made(CreateWindowExW(
        extendedStyle_, WindowClass(L"TyupalkaForm", Procedure), Widen(look_.Caption).c_str(),
        Style | (look_.Main ? 0 : WS_POPUP), rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, ApplicationWindow(), nullptr, GetModuleHandleW(nullptr), nullptr));
    SetPropW(window_, PeerProperty, this);
    // The main window, the one in the task bar, shows the program's icon as its shortcut does.
    if (look_.Main) {
        icon_ = ProgramIcon(SM_CXICON, scale_);
        smallIcon_ = ProgramIcon(SM_CXSMICON, scale_);
    } else {
        icon_ = smallIcon_ = IconOf(look_.Icon, scale_);
    }
    SendMessageW(window_, WM_SETICON, ICON_BIG, LPARAM(icon_));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, LPARAM(smallIcon_));
    // Made last first, the controls' windows lie each above those created before it.
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control)
        (*control)->Make(window_);
}

void FormWindow::Announce(const std::string &text) {
    if (!notice_)
        notice_ = std::make_unique<Notice>(Handle());
    notice_->Tell(Widen(text));
}

HWND FormWindow::Handle() {
    if (!window_)
        Make();
    return window_;
}

void FormWindow::Adopt(ControlWindow &control) {
    controls_.push_back(&control);
    if (window_) {
        control.Make(window_);
        control.Raise();
    }
}

void FormWindow::Forget(ControlWindow &control) {
    std::erase(controls_, &control);
}

// The designed client is the designed outer rectangle less the frame at the designed scale.
SIZE FormWindow::Content() const {
    RECT frame{};
    AdjustWindowRectExForDpi(&frame, Style, FALSE, extendedStyle_, DisplayScale::DesignedDpi);
    const TRect client = scale_.Scaled(TRect{0, 0, designed_.Width - (frame.right - frame.left),
                                             designed_.Height - (frame.bottom - frame.top)});
    return {client.Width, client.Height};
}

// The scaled client inside the frame the window has: the frame follows the window's DPI, which a
// system that scales no window by itself keeps at the system's.
RECT FormWindow::OuterRect(TPoint topLeft) const {
    const SIZE content = Content();
    RECT rect{0, 0, content.cx, content.cy};
    const UINT dpi = window_ ? GetDpiForWindow(window_) : GetDpiForSystem();
    AdjustWindowRectExForDpi(&rect, Style, FALSE, extendedStyle_, dpi);
    return {topLeft.X, topLeft.Y, topLeft.X + rect.right - rect.left,
            topLeft.Y + rect.bottom - rect.top};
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

// Windows lets a program that holds the foreground hand it to another of its windows; from
// behind another program both calls do nothing, and the round waits for the player.
void FormWindow::Activate() {
    SetForegroundWindow(Handle());
    SetActiveWindow(window_);
}

void FormWindow::Hide() {
    ShowWindow(window_, SW_HIDE);
}

void FormWindow::Withdraw() {
    ShowWindow(window_, SW_HIDE);
}

void FormWindow::ComeBack() {
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The layer is told of a restore once Wine and the window manager have given the window the focus,
// so that the focus it hands back is not taken again. A minimised window loses the focus of its
// control before it is deactivated.
void FormWindow::Sized(WPARAM kind) {
    const bool minimised = kind == SIZE_MINIMIZED;
    if (minimised != minimised_) {
        minimised_ = minimised;
        if (minimised) {
            KillTimer(window_, RestoreTimer);
            KeepFocusedControl();
            form_.Minimised();
        } else {
            SetTimer(window_, RestoreTimer, RestorePatience, nullptr);
        }
    }
    Resized();
}

void FormWindow::Focus(HWND child) {
    if (GetActiveWindow() == window_)
        SetFocus(child);
    RECT client, shown;
    GetClientRect(window_, &client);
    GetWindowRect(child, &shown);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT *>(&shown), 2);
    OffsetRect(&shown, scrolled_.x, scrolled_.y);
    POINT scrolled = scrolled_;
    scrolled.x = std::clamp(int(scrolled.x), int(shown.right - client.right), int(shown.left));
    scrolled.y = std::clamp(int(scrolled.y), int(shown.bottom - client.bottom), int(shown.top));
    ScrollTo(scrolled);
}

void FormWindow::MoveTo(const RECT &rect) {
    SetWindowPos(window_, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The controls keep their designed places at the new scale; the window keeps the place the
// system suggests, at the size of the scaled client, as far as its monitor's work area holds it.
void FormWindow::Rescale(int dpi, const RECT &suggested) {
    scale_ = DisplayScale::FromDpi(dpi);
    MoveTo(PlacedOnMonitor(OuterRect({int(suggested.left), int(suggested.top)})));
    for (ControlWindow *control : controls_)
        control->Rescale();
    Resized();
    InvalidateRect(window_, nullptr, TRUE);
}

// A minimised or maximised window is the system's to place.
void FormWindow::StayOnWorkArea() {
    if (IsIconic(window_) || IsZoomed(window_))
        return;
    RECT now;
    GetWindowRect(window_, &now);
    const RECT placed = PlacedOnMonitor(now);
    if (!EqualRect(&placed, &now))
        MoveTo(placed);
}

void FormWindow::SetScrollBar(int bar, int content, int client) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = content - 1;
    info.nPage = UINT(client);
    SetScrollInfo(window_, bar, &info, TRUE);
}

// A scroll bar shows only where the client, without the bars, is smaller than the scaled
// designed client; one bar narrows the client and may call for the other.
void FormWindow::Resized() {
    RECT client;
    GetClientRect(window_, &client);
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    const UINT dpi = GetDpiForWindow(window_);
    const int barWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
    const int barHeight = GetSystemMetricsForDpi(SM_CYHSCROLL, dpi);
    const int width = client.right + (style & WS_VSCROLL ? barWidth : 0);
    const int height = client.bottom + (style & WS_HSCROLL ? barHeight : 0);
    const SIZE content = Content();
    bool horizontal = width < content.cx, vertical = height < content.cy;
    vertical = vertical || (horizontal && height - barHeight < content.cy);
    horizontal = horizontal || (vertical && width - barWidth < content.cx);
    SetScrollBar(SB_HORZ, content.cx, horizontal ? width - (vertical ? barWidth : 0) : content.cx);
    SetScrollBar(SB_VERT, content.cy,
                 vertical ? height - (horizontal ? barHeight : 0) : content.cy);
    ScrollTo(scrolled_);
}

void FormWindow::Scroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    const int line = scale_.Scaled(8);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += int(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    ScrollTo(bar == SB_HORZ ? POINT{position, scrolled_.y} : POINT{scrolled_.x, position});
}

void FormWindow::ScrollTo(POINT position) {
    RECT client;
    GetClientRect(window_, &client);
    const SIZE content = Content();
    position.x = std::clamp(int(position.x), 0, std::max(0, int(content.cx - client.right)));
    position.y = std::clamp(int(position.y), 0, std::max(0, int(content.cy - client.bottom)));
    if (position.x == scrolled_.x && position.y == scrolled_.y)
        return;
    scrolled_ = position;
    SetScrollPos(window_, SB_HORZ, position.x, TRUE);
    SetScrollPos(window_, SB_VERT, position.y, TRUE);
    for (ControlWindow *control : controls_)
        control->Place();
    InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (FormWindow *form = Of(window))
        return form->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (LONG(lParam) == Notice::ObjectId && notice_)
            return notice_->Object(wParam);
        break;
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
    // The main window is the program's one task-bar button, and Wine's shell lists unowned windows
    // only, when it hears of an activation; Wine keeps the X window group it gave the window as it
    // was shown, before activating it.
    case WM_NCACTIVATE:
        if (wParam && look_.Main && GetWindow(window_, GW_OWNER))
            SetWindowLongPtrW(window_, GWLP_HWNDPARENT, 0);
        break;
    // Activated, the window does not take the focus itself, as it would by default: the layer
    // gives it to a control.
    case WM_ACTIVATE:
        Activated(wParam, lParam);
        return 0;
    // The focus came to the window itself, as when the child that had it was hidden: the layer
    // gives it on.
    case WM_SETFOCUS:
        form_.TakeFocus();
        return 0;
    case WM_CLOSE:
        form_.Close();
        return 0;
    case WM_SIZE:
        Sized(wParam);
        return 0;
    case WM_TIMER:
        if (wParam != RestoreTimer)
            break;
        KillTimer(window_, RestoreTimer);
        form_.Restored();
        form_.Settled();
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        ScrollTo({scrolled_.x, scrolled_.y - GET_WHEEL_DELTA_WPARAM(wParam) * scale_.Scaled(8) /
                                                 WHEEL_DELTA * 3});
        return 0;
    case WM_DPICHANGED:
        Rescale(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA)
            StayOnWorkArea();
        break;
    case WM_DISPLAYCHANGE:
        StayOnWorkArea();
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Focus moves between another program and ours, or between two of our forms, reach the
// application; one form's deactivation in favour of another of ours is not a move of its own.
// Only then does the window learn which control had the focus: a click gives it to a button
// without a word to the window.
void FormWindow::Activated(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        KeepFocusedControl();
        if (!Of(HWND(lParam)))
            ReportFocus(nullptr);
        return;
    }
    ReportFocus(&form_);
}

void FormWindow::KeepFocusedControl() {
    ControlWindow *focused = ControlWindow::Of(GetFocus());
    if (focused && IsChild(window_, focused->Handle()))
        focused->Control().Focused();
}
