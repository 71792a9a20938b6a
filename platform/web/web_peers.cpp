#include "platform/web/web_peers.h"

#include "platform/application.h"
#include "platform/component.h"
#include "platform/form.h"
#include "platform/web/page.h"

#include <emscripten/emscripten.h>

std::uint32_t RgbOf(TColor color) {
    switch (color.SystemColor) {
    case TColor::System::BtnFace:
        return 0xD4D0C8u;
    case TColor::System::WindowText:
        return 0x000000u;
    case TColor::System::None:
        break;
    }
    return color.Rgb;
}

namespace {

int WindowOf(const TControl &control) {
    return static_cast<WebWindow &>(control.Owner().Peer()).Handle();
}

// The browser has no event loop to run: Run returns to it, and the page's events drive the
// program from then on. The application object lives on for as long as the page.
class WebApplication : public ApplicationPeer {
  public:
    explicit WebApplication(TApplication &application) { tyupalka_page_open(&application); }

    int Run() override {
        emscripten_exit_with_live_runtime();
        return 0;
    }
    void Quit() override { tyupalka_page_end(); }
};

} // namespace

WebWindow::WebWindow(TForm &form, const std::string &caption, TRect outerBounds, TColor color,
                     Xpm icon, bool main) {
    const RgbaImage image = DecodeXpm(icon);
    handle_ = tyupalka_window_new(&form, caption.c_str(), outerBounds.Left, outerBounds.Top,
                                  outerBounds.Width, outerBounds.Height, RgbOf(color),
                                  image.Pixels.data(), image.Width, image.Height, main);
}

WebWindow::~WebWindow() {
    tyupalka_window_delete(handle_);
}

void WebWindow::Show() {
    tyupalka_window_show(handle_);
}

void WebWindow::Activate() {
    tyupalka_window_activate(handle_);
}

// The browser moves no focus when its holder vanishes: the successor takes it first.
void WebWindow::Hide(FormPeer *next) {
    if (next)
        static_cast<WebWindow *>(next)->Activate();
    tyupalka_window_hide(handle_);
}

WebControl::~WebControl() {
    tyupalka_control_delete(handle_);
}

void WebControl::MoveTo(TPoint position) {
    tyupalka_control_move(handle_, position.X, position.Y);
}

void WebControl::SetVisible(bool visible) {
    tyupalka_control_show(handle_, visible);
}

void WebControl::SetFocus() {
    tyupalka_control_focus(handle_);
}

std::unique_ptr<ApplicationPeer> NewApplicationPeer(TApplication &application, const char *) {
    return std::make_unique<WebApplication>(application);
}

std::unique_ptr<FormPeer> NewFormPeer(TForm &form, const std::string &caption, TRect outerBounds,
                                      TColor color, Xpm icon) {
    return std::make_unique<WebWindow>(form, caption, outerBounds, color, icon,
                                       Application->MainForm() == &form);
}

std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, TRect bounds,
                                           const std::string &caption, Xpm glyph) {
    const RgbaImage image = glyph ? TransparentAtBottomLeft(DecodeXpm(glyph)) : RgbaImage{};
    return std::make_unique<WebControl>(
        tyupalka_button_new(WindowOf(button), &button, bounds.Left, bounds.Top, bounds.Width,
                            bounds.Height, caption.c_str(), button.AccessibleName().c_str(),
                            image.Pixels.data(), image.Width, image.Height));
}

std::unique_ptr<ControlPeer> NewPanelPeer(TControl &panel, TRect bounds, TColor color) {
    return std::make_unique<WebControl>(
        tyupalka_panel_new(WindowOf(panel), &panel, bounds.Left, bounds.Top, bounds.Width,
                           bounds.Height, RgbOf(color), panel.AccessibleName().c_str()));
}

std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, TPoint position,
                                          const std::string &caption, const TFont &font) {
    return std::make_unique<WebControl>(tyupalka_label_new(
        WindowOf(label), &label, position.X, position.Y, caption.c_str(), font.Name.c_str(),
        -font.Height, RgbOf(font.Color), font.Bold, font.Italic));
}

std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, TRect bounds, Xpm image) {
    const RgbaImage pixels = DecodeXpm(image);
    return std::make_unique<WebControl>(tyupalka_picture_new(
        WindowOf(picture), &picture, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
        pixels.Pixels.data(), pixels.Width, pixels.Height, picture.AccessibleName().c_str()));
}

// What the page reports, each naming the component it concerns.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tyupalka_focus_entered(TApplication *application, TForm *form) {
    application->FocusEntered(form);
}

EMSCRIPTEN_KEEPALIVE void tyupalka_close(TForm *form) {
    form->Close();
}

EMSCRIPTEN_KEEPALIVE void tyupalka_click(TControl *control) {
    control->Click();
}

// The key is a FocusKey, numbered in its order.
EMSCRIPTEN_KEEPALIVE void tyupalka_key(TControl *control, int key) {
    control->KeyDown(FocusKey(key));
}
}
