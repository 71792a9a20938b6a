#pragma once

#include "platform/peer.h"

#include <windows.h>

class TForm;

// A form's top-level window, owned by the application's hidden window. Its outer rectangle,
// frame included, is the designed one.
class FormWindow : public FormPeer {
  public:
    FormWindow(TForm &form, const std::string &caption, TRect outerBounds, TColor color, Xpm icon);
    ~FormWindow() override;
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;

    static FormWindow *Of(HWND window);
    HWND Handle() const { return window_; }

    void Show() override;
    void Hide(FormPeer *next) override;
    // The child that has, or takes when the form is next activated, the keyboard focus.
    void Focus(HWND child);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(WPARAM wParam, LPARAM lParam);

    TForm &form_;
    HWND window_;
    HBRUSH background_;
    HICON icon_;
    HWND focus_ = nullptr;
};
