#include "platform/win32/control_windows.h"

#include "platform/component.h"
#include "platform/form.h"
#include "platform/win32/form_window.h"
#include "platform/win32/system.h"

namespace {

constexpr wchar_t PeerProperty[] = L"TyupalkaControl";

// The form makes the control's window when it makes its own, or now if it has.
std::unique_ptr<ControlPeer> Adopted(std::unique_ptr<ControlWindow> peer) {
    peer->Form().Adopt(*peer);
    return peer;
}

// A button that shows its glyph centred, the glyph's bottom-left colour transparent.
class BitButton : public ControlWindow {
  public:
    BitButton(TControl &button, FormPeer &form, TRect bounds, const RgbaImage &glyph)
        : ControlWindow(button, form, L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, bounds,
                        button.AccessibleName()),
          glyph_(PictureOf(glyph)) {}

    void Draw(const DRAWITEMSTRUCT &item) override {
        RECT face = item.rcItem;
        const bool pushed = item.itemState & ODS_SELECTED;
        DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        const int width = Scaled(glyph_.width), height = Scaled(glyph_.height);
        const int shift = pushed ? Scaled(1) : 0;
        HDC memory = CreateCompatibleDC(item.hDC);
        HGDIOBJ old = SelectObject(memory, glyph_.bitmap);
        SetStretchBltMode(item.hDC, COLORONCOLOR);
        GdiAlphaBlend(item.hDC, (item.rcItem.right - width) / 2 + shift,
                      (item.rcItem.bottom - height) / 2 + shift, width, height, memory, 0, 0,
                      glyph_.width, glyph_.height, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
        SelectObject(memory, old);
        DeleteDC(memory);
        if (item.itemState & ODS_FOCUS) {
            RECT focus = item.rcItem;
            InflateRect(&focus, -Scaled(4), -Scaled(4));
            DrawFocusRect(item.hDC, &focus);
        }
    }

  private:
    const Picture &glyph_;
};

class PushButton : public ControlWindow {
  public:
    PushButton(TControl &button, FormPeer &form, TRect bounds, const std::string &caption)
        : ControlWindow(button, form, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, bounds, caption) {}

  private:
    void Made() override { SendMessageW(Handle(), WM_SETFONT, WPARAM(FontOf(TFont())), FALSE); }
};

class PanelWindow : public ControlWindow {
  public:
    PanelWindow(TControl &panel, FormPeer &form, TRect bounds, TColor color)
        : ControlWindow(panel, form, WindowClass(L"TyupalkaPanel", Procedure), 0, bounds,
                        panel.AccessibleName()),
          brush_(CreateSolidBrush(ColorRefOf(color))) {}
    ~PanelWindow() override { DeleteObject(brush_); }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ERASEBKGND) {
            if (auto *panel = static_cast<PanelWindow *>(Of(window))) {
                RECT client;
                GetClientRect(window, &client);
                FillRect(HDC(wParam), &client, panel->brush_);
                return 1;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HBRUSH brush_;
};

// Sized to its text in its own font; the form paints its background behind the text.
class LabelWindow : public ControlWindow {
  public:
    LabelWindow(TControl &label, FormPeer &form, TPoint position, const std::string &caption,
                const TFont &font)
        : ControlWindow(label, form, L"STATIC", SS_NOPREFIX, {position.X, position.Y, 0, 0},
                        caption),
          text_(Widen(caption)), font_(FontOf(font)), colour_(ColorRefOf(font.Color)) {}

    bool TextColour(COLORREF &colour) const override {
        colour = colour_;
        return true;
    }

  private:
    void Made() override {
        HDC screen = GetDC(Handle());
        HGDIOBJ old = SelectObject(screen, font_);
        SIZE size{};
        GetTextExtentPoint32W(screen, text_.c_str(), int(text_.size()), &size);
        SelectObject(screen, old);
        ReleaseDC(Handle(), screen);
        SendMessageW(Handle(), WM_SETFONT, WPARAM(font_), FALSE);
        SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    std::wstring text_;
    HFONT font_;
    COLORREF colour_;
};

// A borderless picture, enlarged by whole pixels; a click focuses it. The focus rectangle is
// drawn by inverting, so that it shows on any picture.
class PictureWindow : public ControlWindow {
  public:
    PictureWindow(TControl &picture, FormPeer &form, TRect bounds, const RgbaImage &image)
        : ControlWindow(picture, form, WindowClass(L"TyupalkaPicture", Procedure), WS_TABSTOP,
                        bounds, picture.AccessibleName()),
          picture_(PictureOf(image)) {}

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto *picture = static_cast<PictureWindow *>(Of(window));
        if (!picture)
            return DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
        case WM_PAINT:
            picture->Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            ::SetFocus(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }

    void Paint() {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        RECT client;
        GetClientRect(Handle(), &client);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, picture_.bitmap);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, picture_.width,
                   picture_.height, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        if (GetFocus() == Handle())
            DrawFocusRect(dc, &client);
        EndPaint(Handle(), &paint);
    }

    const Picture &picture_;
};

} // namespace

ControlWindow::ControlWindow(TControl &control, FormPeer &form, const wchar_t *windowClass,
                             DWORD style, TRect bounds, const std::string &text)
    : control_(control), form_(static_cast<FormWindow &>(form)), windowClass_(windowClass),
      style_(style), bounds_(bounds), text_(Widen(text)) {}

ControlWindow::~ControlWindow() {
    form_.Forget(*this);
    if (window_) {
        RemovePropW(window_, PeerProperty);
        DestroyWindow(window_);
    }
}

// Each control is raised above those made before it: a new child window would go under them.
void ControlWindow::Make(HWND parent) {
    window_ = CreateWindowExW(
        0, windowClass_, text_.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style_,
        Scaled(bounds_.Left), Scaled(bounds_.Top), Scaled(bounds_.Width), Scaled(bounds_.Height),
        parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetPropW(window_, PeerProperty, this);
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Made();
}

HWND ControlWindow::Handle() {
    if (!window_)
        form_.Handle();
    return window_;
}

ControlWindow *ControlWindow::Of(HWND window) {
    return window ? static_cast<ControlWindow *>(GetPropW(window, PeerProperty)) : nullptr;
}

void ControlWindow::MoveTo(TPoint position) {
    SetWindowPos(Handle(), nullptr, Scaled(position.X), Scaled(position.Y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ControlWindow::SetVisible(bool visible) {
    ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

void ControlWindow::SetFocus() {
    form_.Focus(Handle());
}

std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, FormPeer &window, TRect bounds,
                                           const std::string &caption, const RgbaImage *glyph) {
    if (glyph)
        return Adopted(std::make_unique<BitButton>(button, window, bounds, *glyph));
    return Adopted(std::make_unique<PushButton>(button, window, bounds, caption));
}

std::unique_ptr<ControlPeer> NewPanelPeer(TControl &panel, FormPeer &window, TRect bounds,
                                          TColor color) {
    return Adopted(std::make_unique<PanelWindow>(panel, window, bounds, color));
}

std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, FormPeer &window, TPoint position,
                                          const std::string &caption, const TFont &font) {
    return Adopted(std::make_unique<LabelWindow>(label, window, position, caption, font));
}

std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, FormPeer &window, TRect bounds,
                                            const RgbaImage &image) {
    return Adopted(std::make_unique<PictureWindow>(picture, window, bounds, image));
}
