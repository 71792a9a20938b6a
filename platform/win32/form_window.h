#pragma once

#include "platform/backend.h"
#include "platform/scaling.h"
#include "platform/win32/notice.h"

#include <windows.h>

#include <memory>
#include <vector>

class ControlWindow;
class TForm;

// A form's top-level window. At the designed scale its outer rectangle, frame included, is the
// designed one; at any other its client is the designed client scaled. Either stands within its
// monitor's work area, moved and, if need be, made smaller. A window made smaller than its client
// scrolls. A form's window is made with its controls' windows when first needed,
// the main form's as its first activation lays out the board, just before its first Show(): the
// first frame waits for no hidden window, and no control's window is moved or restacked before it.
class FormWindow : public FormPeer {
  public:
    FormWindow(TForm &form, const FormLook &look);
    ~FormWindow() override;
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;

    static FormWindow *Of(HWND window);
    HWND Handle();
    const DisplayScale &Scale() const { return scale_; }
    // How far the client is scrolled, in screen pixels.
    POINT Scrolled() const { return scrolled_; }

    void Show() override;
    void Activate() override;
    void Hide() override;
    void Withdraw() override;
    void ComeBack() override;
    void Announce(const std::string &text) override;
    // Gives the child the keyboard focus if the window is active, and scrolls it into view.
    void Focus(HWND child);

    // The control's window is made with the form's, or at once if the form's is made.
    void Adopt(ControlWindow &control);
    void Forget(ControlWindow &control);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(WPARAM wParam, LPARAM lParam);
    void Sized(WPARAM kind);
    // Tells the layer which of the window's controls has the focus, if one has.
    void KeepFocusedControl();
    void Make();
    RECT OuterRect(TPoint topLeft) const;
    SIZE Content() const;
    void MoveTo(const RECT &rect);
    void Rescale(int dpi, const RECT &suggested);
    void StayOnWorkArea();
    void Resized();
    void SetScrollBar(int bar, int content, int client);
    void Scroll(int bar, WORD request);
    void ScrollTo(POINT position);

    TForm &form_;
    FormLook look_;
    TRect designed_;
    DWORD extendedStyle_;
    DisplayScale scale_;
    HWND window_ = nullptr;
    HBRUSH background_;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::vector<ControlWindow *> controls_;
    POINT scrolled_{};
    bool minimised_ = false;
    std::unique_ptr<Notice> notice_;
};
