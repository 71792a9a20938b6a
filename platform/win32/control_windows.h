#pragma once

#include "platform/backend.h"

#include <windows.h>

// The peer of a control: a child window of its form's window, at the designed place enlarged
// to the screen's scale. Its window text is the control's accessible name.
class ControlWindow : public ControlPeer {
  public:
    ControlWindow(TControl &control, HWND parent, const wchar_t *windowClass, DWORD style,
                  TRect bounds, const std::string &text);
    ~ControlWindow() override;
    ControlWindow(const ControlWindow &) = delete;
    ControlWindow &operator=(const ControlWindow &) = delete;

    // The peer of one of the program's control windows; null for any other window.
    static ControlWindow *Of(HWND window);
    TControl &Control() const { return control_; }
    HWND Handle() const { return window_; }

    void MoveTo(TPoint position) override;
    void SetVisible(bool visible) override;
    void SetFocus() override;

    // What the form asks its controls while painting them.
    virtual void Draw(const DRAWITEMSTRUCT &) {}
    virtual bool TextColour(COLORREF &) const { return false; }

  private:
    TControl &control_;
    HWND window_;
};
