/*
 * Makes the forms' buttons, panels, labels and pictures as Win32 child windows. A control object
 * is built first and adopted by its form; Make then creates the window, and a window property
 * leads from the window back to the object, which is how the window procedures find it. Places are
 * kept in designed pixels and turned into display pixels by Placed, from the form's scale and
 * scroll position. The classes differ through the virtual Font, Measure and ScaledSize, which Make
 * and Rescale call in a fixed order. Pictures are cached as bitmaps at the size last shown.
 */
#include "platform/win32/control_windows.h"

#include "platform/component.h"
#include "platform/form.h"
#include "platform/win32/form_window.h"
#include "platform/win32/system.h"

namespace {

constexpr wchar_t PeerProperty[] = L"TyupalkaControl";

// A button that shows its glyph centred, the glyph's bottom-left colour transparent.
class BitButton : public ControlWindow {
  public:
    // The window text is the accessible name; an owner-drawn button does not paint it. The glyph
    // is held by reference, so it has to outlive the button.
    BitButton(TControl &button, FormWindow &form, TRect bounds, const RgbaImage &glyph)
        : ControlWindow(button, form, L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, bounds,
                        button.AccessibleName()),
          image_(glyph), glyph_(glyph) {}

    // Windows sends the request to draw an owner-drawn button to its parent, so this is called
    // from outside the class. The glyph is scaled by its size alone: 16 pixels become 20 at 120
    // dots per inch. A pushed button shifts it by one designed pixel, right and down.
    void Draw(const DRAWITEMSTRUCT &item) override {
        const DisplayScale &scale = Form().Scale();
        RECT face = item.rcItem;
        const bool pushed = item.itemState & ODS_SELECTED;
        DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        const Picture &glyph = glyph_.At(scale.Scaled(image_.Width), scale.Scaled(image_.Height));
        const int shift = pushed ? scale.Scaled(1) : 0;
        HDC memory = CreateCompatibleDC(item.hDC);
        HGDIOBJ old = SelectObject(memory, glyph.bitmap);
        // The centring takes right and bottom as the width and height, since a button's item
        // rectangle starts at 0, 0. The constant alpha of 255 leaves the blending to the glyph's
        // own alpha, so the face drawn before shows through.
        GdiAlphaBlend(item.hDC, (item.rcItem.right - glyph.width) / 2 + shift,
                      (item.rcItem.bottom - glyph.height) / 2 + shift, glyph.width, glyph.height,
                      memory, 0, 0, glyph.width, glyph.height, {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
        // The bitmap has to leave the device context, as DeleteObject fails on a selected one and
        // ScaledPicture deletes it when the size changes.
        SelectObject(memory, old);
        DeleteDC(memory);
        if (item.itemState & ODS_FOCUS) {
            RECT focus = item.rcItem;
            InflateRect(&focus, -scale.Scaled(4), -scale.Scaled(4));
            DrawFocusRect(item.hDC, &focus);
        }
    }

  private:
    const RgbaImage &image_;
    ScaledPicture glyph_;
};

class PushButton : public ControlWindow {
  public:
    PushButton(TControl &button, FormWindow &form, TRect bounds, const std::string &caption)
        : ControlWindow(button, form, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, bounds, caption) {}

  private:
    HFONT Font() const override { return FontOf(TFont(), Form().Scale()); }
};

class PanelWindow : public ControlWindow {
  public:
    PanelWindow(TControl &panel, FormWindow &form, TRect bounds, TColor color)
        : ControlWindow(panel, form, WindowClass(L"TyupalkaPanel", Procedure), 0, bounds,
                        panel.AccessibleName()),
          brush_(CreateSolidBrush(ColorRefOf(color))) {}
    ~PanelWindow() override { DeleteObject(brush_); }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_ERASEBKGND) {
            // Of finds nothing until Make has set the property, and messages already arrive while
            // the window is being created; those go to the default procedure.
            if (auto *panel = static_cast<PanelWindow *>(Of(window))) {
                RECT client;
                GetClientRect(window, &client);
                FillRect(HDC(wParam), &client, panel->brush_);
                // Tells Windows that the background is done, so it does not erase it again.
                return 1;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HBRUSH brush_;
};

// Sized to its text in its own font at the form's scale; the form paints its background behind
// the text.
class LabelWindow : public ControlWindow {
  public:
    // The bounds have no size, because ScaledSize answers with the measured text instead.
    // SS_NOPREFIX shows an ampersand as it is, rather than as an underline.
    LabelWindow(TControl &label, FormWindow &form, TPoint position, const std::string &caption,
                const TFont &font)
        : ControlWindow(label, form, L"STATIC", SS_NOPREFIX, {position.X, position.Y, 0, 0},
                        caption),
          text_(Widen(caption)), font_(font), colour_(ColorRefOf(font.Color)) {}

    // Windows asks the parent, not the label, for a static control's colours; true says that the
    // colour was filled in.
    bool TextColour(COLORREF &colour) const override {
        colour = colour_;
        return true;
    }

  private:
    HFONT Font() const override { return FontOf(font_, Form().Scale()); }
    // Measured on the screen's device context, as Make calls this before the label has a window.
    // The result is in display pixels already, so ScaledSize returns it without scaling.
    void Measure() override {
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, Font());
        GetTextExtentPoint32W(screen, text_.c_str(), int(text_.size()), &size_);
        // The height stays as measured; only the width is replaced, by that of InkedWidth.
        size_.cx = InkedWidth(Font(), text_, size_);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
    }
    SIZE ScaledSize() const override { return size_; }

    std::wstring text_;
    TFont font_;
    COLORREF colour_;
    SIZE size_{};
};

// A borderless picture, drawn nearest-neighbour into its scaled place; a click focuses it. The
// focus rectangle is drawn by inverting, so that it shows on any picture.
class PictureWindow : public ControlWindow {
  public:
    PictureWindow(TControl &picture, FormWindow &form, TRect bounds, const RgbaImage &image)
        : ControlWindow(picture, form, WindowClass(L"TyupalkaPicture", Procedure), WS_TABSTOP,
                        bounds, picture.AccessibleName()),
          picture_(image) {}

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto *picture = static_cast<PictureWindow *>(Of(window));
        if (!picture)
            return DefWindowProcW(window, message, wParam, lParam);
        switch (message) {
        case WM_PAINT:
            picture->Paint();
            return 0;
        // Nothing is erased, since Paint covers the whole client area with the picture.
        case WM_ERASEBKGND:
            return 1;
        // At a fractional scale a move may change the size by a pixel: the picture is
        // resampled, and the bits the move kept are stale.
        case WM_SIZE:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        // The whole picture is painted again, with or without the focus rectangle. The rectangle
        // is an inversion, so drawing it over an old one would remove it.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        // A window of the program's own class does not take the focus on a click by itself, as a
        // button does. The leading :: picks the Windows function over the member of the same name.
        case WM_LBUTTONDOWN:
            ::SetFocus(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }

    // BeginPaint and EndPaint also mark the area as painted; without them Windows would go on
    // sending WM_PAINT.
    void Paint() {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        RECT client;
        GetClientRect(Handle(), &client);
        // A client rectangle starts at 0, 0, so right and bottom are its size, and the picture is
        // resampled to exactly that.
        const Picture &shown = picture_.At(client.right, client.bottom);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, shown.bitmap);
        BitBlt(dc, 0, 0, shown.width, shown.height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        if (GetFocus() == Handle())
            DrawFocusRect(dc, &client);
        EndPaint(Handle(), &paint);
    }

    ScaledPicture picture_;
};

// The form makes the control's window when it makes its own, or now if it has; the control is
// whole by then, so that its window takes its own font and size.
template <class Window, class... Arguments>
std::unique_ptr<ControlPeer> Made(Arguments &&...arguments) {
    // The caller owns the control; the form is given only a reference, which the destructor takes
    // back with Forget. Making the window from the base constructor instead would miss the derived
    // Font, Measure and ScaledSize.
    auto window = std::make_unique<Window>(std::forward<Arguments>(arguments)...);
    window->Form().Adopt(*window);
    return window;
}

// Unchecked, so the peer has to be a FormWindow.
FormWindow &FormOf(FormPeer &window) {
    return static_cast<FormWindow &>(window);
}

} // namespace

ScaledPicture::~ScaledPicture() {
    if (shown_.bitmap)
        DeleteObject(shown_.bitmap);
}

// Keeps one bitmap, for the last size asked for. Asking for another size deletes it, so a returned
// reference must not be used for the old bitmap after the next call.
const Picture &ScaledPicture::At(int width, int height) {
    if (!shown_.bitmap || shown_.width != width || shown_.height != height) {
        if (shown_.bitmap)
            DeleteObject(shown_.bitmap);
        shown_ = PictureOf(Resampled(image_, width, height));
    }
    return shown_;
}

// Only stores what Make needs; no window is created here.
ControlWindow::ControlWindow(TControl &control, FormWindow &form, const wchar_t *windowClass,
                             DWORD style, TRect bounds, const std::string &text)
    : control_(control), form_(form), windowClass_(windowClass), style_(style), bounds_(bounds),
      text_(Widen(text)) {}

// The derived part is already gone when this runs. The form forgets the control first, and the
// property goes before DestroyWindow, so that messages sent during the destruction find no object
// through Of.
ControlWindow::~ControlWindow() {
    form_.Forget(*this);
    if (window_) {
        RemovePropW(window_, PeerProperty);
        DestroyWindow(window_);
    }
}

// Made at its place and size, in its font, so that nothing moves it before it is first shown.
void ControlWindow::Make(HWND parent) {
    // Has to come before Placed, which asks ScaledSize: a label would otherwise be placed with the
    // size it had before.
    Measure();
    const RECT place = Placed();
    // This is not the template above: its Window type cannot be deduced from an argument, so a
    // plain call does not match it.
    window_ = Made(CreateWindowExW(0, windowClass_, text_.c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style_, place.left,
                                   place.top, place.right - place.left, place.bottom - place.top,
                                   parent, nullptr, GetModuleHandleW(nullptr), nullptr));
    // From here on Of finds the control; messages sent during the creation did not.
    SetPropW(window_, PeerProperty, this);
    TakeFont();
}

// Changes the stacking order alone; the flags make Windows ignore the zeros for place and size.
void ControlWindow::Raise() {
    SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Asking for the handle makes the form's window if need be, and with it this control's, so window_
// is read only afterwards.
HWND ControlWindow::Handle() {
    if (!window_)
        form_.Handle();
    return window_;
}

ControlWindow *ControlWindow::Of(HWND window) {
    return window ? static_cast<ControlWindow *>(GetPropW(window, PeerProperty)) : nullptr;
}

// Without a window the new place is just kept, and Make uses it later.
void ControlWindow::MoveTo(TPoint position) {
    bounds_.Left = position.X;
    bounds_.Top = position.Y;
    if (window_)
        Place();
}

// Handle creates the window even to hide it, because Make creates windows visible and no hidden
// state is kept here. SW_SHOWNA shows it without activating it.
void ControlWindow::SetVisible(bool visible) {
    ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE);
}

void ControlWindow::SetFocus() {
    form_.Focus(Handle());
}

// Not given: a Windows screen reader reads a control window's description from Windows' own
// accessible object of it, which a program annotates through IAccPropServices and COM, neither of
// which the game starts.
void ControlWindow::SetDescription(const std::string &) {}

// The form's scale has to be the new one already, and the window has to exist. Measuring comes
// before placing, so that a label gets its new size.
void ControlWindow::Rescale() {
    Measure();
    TakeFont();
    Place();
}

// A control whose Font is null keeps the system's default. WM_SETFONT does not pass on ownership,
// so the font must live as long as the window uses it.
void ControlWindow::TakeFont() {
    if (HFONT font = Font())
        SendMessageW(window_, WM_SETFONT, WPARAM(font), FALSE);
}

// Scales first and scrolls after, as the scroll offset is in display pixels: at 144 dots per inch,
// a left of 10 becomes 15, and a scroll of 5 puts it at 10.
RECT ControlWindow::Placed() const {
    const TRect shown = form_.Scale().Scaled(bounds_);
    const POINT scrolled = form_.Scrolled();
    const SIZE size = ScaledSize();
    const LONG left = shown.Left - scrolled.x, top = shown.Top - scrolled.y;
    return {left, top, left + size.cx, top + size.cy};
}

void ControlWindow::Place() {
    const RECT place = Placed();
    SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Taken from scaled edges, so the size can change with the place: at 120 dots per inch, a width of
// 10 is 13 at left 0 but 12 at left 2.
SIZE ControlWindow::ScaledSize() const {
    const TRect shown = form_.Scale().Scaled(bounds_);
    return {shown.Width, shown.Height};
}

// With a glyph the caption is not used; the button's text is then its accessible name.
std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, FormPeer &window, TRect bounds,
                                           const std::string &caption, const RgbaImage *glyph) {
    if (glyph)
        return Made<BitButton>(button, FormOf(window), bounds, *glyph);
    return Made<PushButton>(button, FormOf(window), bounds, caption);
}

std::unique_ptr<ControlPeer> NewPanelPeer(TControl &panel, FormPeer &window, TRect bounds,
                                          TColor color) {
    return Made<PanelWindow>(panel, FormOf(window), bounds, color);
}

std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, FormPeer &window, TPoint position,
                                          const std::string &caption, const TFont &font) {
    return Made<LabelWindow>(label, FormOf(window), position, caption, font);
}

std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, FormPeer &window, TRect bounds,
                                            const RgbaImage &image) {
    return Made<PictureWindow>(picture, FormOf(window), bounds, image);
}
