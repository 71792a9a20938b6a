#pragma once

#include "platform/backend.h"

// A form's window on the page's desktop, which has no minimise: no window goes with another.
class WebWindow : public FormPeer {
  public:
    WebWindow(TForm &form, const FormLook &look);
    ~WebWindow() override;
    WebWindow(const WebWindow &) = delete;
    WebWindow &operator=(const WebWindow &) = delete;

    int Handle() const { return handle_; }

    void Show() override;
    void Activate() override;
    void Hide() override;
    void Withdraw() override {}
    void ComeBack() override {}
    void Announce(const std::string &text) override;

    // Moves the window, standing at outer, onto the page's viewport by the shared rule.
    void PlaceWithin(TRect outer, TRect viewport);

  private:
    int handle_;
};

// A control's element in its window's client area.
class WebControl : public ControlPeer {
  public:
    // Takes over a handle fresh from the page; no other peer may hold it.
    explicit WebControl(int handle) : handle_(handle) {}
    ~WebControl() override;
    WebControl(const WebControl &) = delete;
    WebControl &operator=(const WebControl &) = delete;

    void MoveTo(TPoint position) override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
    void SetDescription(const std::string &description) override;

  private:
    int handle_;
};
