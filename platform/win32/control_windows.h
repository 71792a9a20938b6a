#pragma once

#include "platform/backend.h"

#include <windows.h>

#include <string>

class FormWindow;

// The peer of a control: a child window of its form's window, at the designed place enlarged
// to the screen's scale, made with its form's window. Its window text is the control's
// accessible name.
class ControlWindow : public ControlPeer {
  public:
    ControlWindow(TControl &control, FormPeer &form, const wchar_t *windowClass, DWORD style,
                  TRect bounds, const std::string &text);
    ~ControlWindow() override;
    ControlWindow(const ControlWindow &) = delete;
    ControlWindow &operator=(const ControlWindow &) = delete;

    // The peer of one of the program's control windows; null for any other window.
    static ControlWindow *Of(HWND window);
    TControl &Control() const { return control_; }
    FormWindow &Form() const { return form_; }
    HWND Handle();
    // Makes the window on the form's, above the controls' windows made before it.
    void Make(HWND parent);

    void MoveTo(TPoint position) override;
    void SetVisible(bool visible) override;
    void SetFocus() override;

    // What the form asks its controls while painting them.
    virtual void Draw(const DRAWITEMSTRUCT &) {}
    virtual bool TextColour(COLORREF &) const { return false; }

  protected:
    // What the control sets up once its window is made.
    virtual void Made() {}

  private:
    TControl &control_;
    FormWindow &form_;
    const wchar_t *windowClass_;
    DWORD style_;
    TRect bounds_;
    std::wstring text_;
    HWND window_ = nullptr;
};
