#pragma once

#include "platform/backend.h"

#include <windows.h>

class TForm;

// A form's top-level window, owned by the application's hidden window. Its outer rectangle,
// frame included, is the designed one.
class FormWindow : public FormPeer {
  public:
    FormWindow(TForm &form, FocusSink &focus, const FormLook &look);
    ~FormWindow() override;
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;

    static FormWindow *Of(HWND window);
    HWND Handle() const { return window_; }

    void Show() override;
    void Activate() override;
    void Hide() override;
    // The child that has, or takes when the form is next activated, the keyboard focus.
    void Focus(HWND child);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(WPARAM wParam, LPARAM lParam);

    TForm &form_;
    FocusSink &focus_;
    HWND window_;
    HBRUSH background_;
    HICON icon_;
    HWND focusedChild_ = nullptr;
};
