#pragma once

#include "platform/backend.h"

#include <windows.h>

#include <vector>

class ControlWindow;
class TForm;

// A form's top-level window, owned by the application's hidden window. Its outer rectangle,
// frame included, is the designed one. The main form's window is made at once; another's, with
// its controls' windows, when first needed, so that the first frame waits for no hidden window.
class FormWindow : public FormPeer {
  public:
    FormWindow(TForm &form, FocusSink &focus, const FormLook &look);
    ~FormWindow() override;
    FormWindow(const FormWindow &) = delete;
    FormWindow &operator=(const FormWindow &) = delete;

    static FormWindow *Of(HWND window);
    HWND Handle();
    // The control's window is made with the form's, or at once if the form's is made.
    void Adopt(ControlWindow &control);
    void Forget(ControlWindow &control);

    void Show() override;
    void Activate() override;
    void Hide() override;
    // The child that has, or takes when the form is next activated, the keyboard focus.
    void Focus(HWND child);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(WPARAM wParam, LPARAM lParam);
    void Make();

    TForm &form_;
    FocusSink &focus_;
    FormLook look_;
    HWND window_ = nullptr;
    HBRUSH background_;
    HICON icon_ = nullptr;
    HWND focusedChild_ = nullptr;
    std::vector<ControlWindow *> controls_;
};
