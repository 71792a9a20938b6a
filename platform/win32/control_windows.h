#pragma once

#include "platform/backend.h"
#include "platform/win32/system.h"

#include <windows.h>

#include <string>

class FormWindow;

// The peer of a control: a child window of its form's window, at the designed place at the
// form's scale, moved by the form's scrolling, made with its form's window. Its window text is
// the control's accessible name.
class ControlWindow : public ControlPeer {
  public:
    ControlWindow(TControl &control, FormWindow &form, const wchar_t *windowClass, DWORD style,
                  TRect bounds, const std::string &text);
    ~ControlWindow() override;
    ControlWindow(const ControlWindow &) = delete;
    ControlWindow &operator=(const ControlWindow &) = delete;

    // The peer of one of the program's control windows; null for any other window.
    static ControlWindow *Of(HWND window);
    TControl &Control() const { return control_; }
    FormWindow &Form() const { return form_; }
    HWND Handle();
    // Makes the window on the form's, below its siblings, as a new child window goes; Raise puts
    // it above them.
    void Make(HWND parent);
    void Raise();

    void MoveTo(TPoint position) override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
    void SetDescription(const std::string &description) override;

    // The form's scale changed: the control takes the scale's font and size, and its place.
    void Rescale();
    void Place();

    // What the form asks its controls while painting them.
    virtual void Draw(const DRAWITEMSTRUCT &) {}
    virtual bool TextColour(COLORREF &) const { return false; }

  protected:
    // The size the control takes at its form's scale: its designed size scaled, unless it
    // sizes itself.
    virtual SIZE ScaledSize() const;
    // The font the control shows its text in at its form's scale, if it shows any.
    virtual HFONT Font() const { return nullptr; }
    // Sizes the control to what it shows at its form's scale, if it sizes itself.
    virtual void Measure() {}

  private:
    void TakeFont();
    RECT Placed() const;

    TControl &control_;
    FormWindow &form_;
    const wchar_t *windowClass_;
    DWORD style_;
    // Where the control stands in its form's client, in designed pixels, and its size there.
    TRect bounds_;
    std::wstring text_;
    HWND window_ = nullptr;
};

// A picture drawn nearest-neighbour at the size it is shown at, remade when that size changes.
class ScaledPicture {
  public:
    explicit ScaledPicture(const RgbaImage &image) : image_(image) {}
    ~ScaledPicture();
    ScaledPicture(const ScaledPicture &) = delete;
    ScaledPicture &operator=(const ScaledPicture &) = delete;

    const Picture &At(int width, int height);

  private:
    const RgbaImage &image_;
    Picture shown_{};
};
