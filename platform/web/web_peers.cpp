/*
 * Shows the program's forms and controls as elements of a web page. Calls go out through the
 * tyupalka_ functions of page.h, with the handle each peer got when its element was made, and the
 * destructors delete the elements. Reports come back through the exported functions at the end,
 * which turn the pointers given at creation into calls on the component, the window's peer or the
 * focus sink. The page also asks here for scaled places and for pictures, so the rounding and the
 * resampling stay in DisplayScale and its companions.
 */
#include "platform/web/web_peers.h"

#include "platform/component.h"
#include "platform/form.h"
#include "platform/scaling.h"
#include "platform/web/page.h"
#include "platform/work_area.h"

#include <emscripten/emscripten.h>

#include <string_view>

namespace {

// The classic system colours.
std::uint32_t RgbOf(TColor color) {
    switch (color.SystemColor) {
    case TColor::System::BtnFace:
        return 0xD4D0C8u;
    case TColor::System::WindowText:
        return 0x000000u;
    case TColor::System::None:
        break;
    }
    // Reached for TColor::System::None, where the colour carries its own RGB value.
    return color.Rgb;
}

// The browser's names of the keys the layer may take. Alt+F4 is the browser's.
Key KeyNamed(std::string_view name, bool keypad) {
    const struct {
        std::string_view name;
        Key key, onKeypad;
    } keys[] = {{"ArrowLeft", Key::Left, Key::PadLeft},
                {"ArrowRight", Key::Right, Key::PadRight},
                {"ArrowUp", Key::Up, Key::PadUp},
                {"ArrowDown", Key::Down, Key::PadDown},
                {"Tab", Key::Tab, Key::Tab},
                {"Enter", Key::Enter, Key::PadEnter}};
    // A name that is not in the table still becomes a key press, as Key::Other. Tab has the same
    // key in both columns, so the keypad flag makes no difference to it.
    for (const auto &key : keys) {
        if (key.name == name)
            return keypad ? key.onKeypad : key.key;
    }
    return Key::Other;
}

// The cast is unchecked: it relies on the window having come from NewFormPeer below, which makes
// nothing but WebWindow.
int HandleOf(FormPeer &window) {
    return static_cast<WebWindow &>(window).Handle();
}

// The browser has no event loop to run: Run returns to it, and the page's events drive the
// program from then on. The application object lives on for as long as the page.
class WebApplication : public ApplicationPeer {
  public:
    // The sink's address comes back in tyupalka_focus_entered, so the sink has to live as long as
    // the page reports.
    explicit WebApplication(FocusSink &focus) { tyupalka_page_open(&focus); }

    // The call does not return, which is why no value follows it. It leaves the runtime alive, so
    // that the page can go on calling the exported functions.
    int Run() override { emscripten_exit_with_live_runtime(); }
    void Quit() override { tyupalka_page_end(); }
};

} // namespace

// Two pointers go to the page as void *: the form, which returns as TForm * in tyupalka_close, and
// this peer, which returns as WebWindow * in tyupalka_window_within. Each must be passed as
// exactly the type it is taken back as, since a void * keeps no type to convert from.
WebWindow::WebWindow(TForm &form, const FormLook &look) {
    const RgbaImage &icon = DecodedOnce(look.Icon, Transparency::Opaque);
    const TRect &bounds = look.OuterBounds;
    handle_ = tyupalka_window_new(&form, this, look.Caption.c_str(), bounds.Left, bounds.Top,
                                  bounds.Width, bounds.Height, RgbOf(look.Color),
                                  icon.Pixels.data(), icon.Width, icon.Height, look.Main);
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

// Only the position of the rule's answer is used, never its size. A window that already stands
// where the rule puts it causes no call to the page.
void WebWindow::PlaceWithin(TRect outer, TRect viewport) {
    const TPoint placed = PlacedWithin(outer, viewport).TopLeft();
    if (placed != outer.TopLeft())
        tyupalka_window_move(handle_, placed.X, placed.Y);
}

void WebWindow::Hide() {
    tyupalka_window_hide(handle_);
}

void WebWindow::Announce(const std::string &text) {
    tyupalka_window_announce(handle_, text.c_str());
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

void WebControl::SetDescription(const std::string &description) {
    tyupalka_control_describe(handle_, description.c_str());
}

// The title and the last argument are not used here.
std::unique_ptr<ApplicationPeer> NewApplicationPeer(FocusSink &focus, const std::string &,
                                                    const char *) {
    return std::make_unique<WebApplication>(focus);
}

std::unique_ptr<FormPeer> NewFormPeer(TForm &form, const FormLook &look) {
    return std::make_unique<WebWindow>(form, look);
}

// The glyph goes over by address, and tyupalka_draw later reads an image through such an address,
// so it must stay alive and unmoved while the page can ask for it. Without a glyph the page gets a
// null pointer and a size of 0 by 0.
std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, FormPeer &window, TRect bounds,
                                           const std::string &caption, const RgbaImage *glyph) {
    return std::make_unique<WebControl>(
        tyupalka_button_new(HandleOf(window), &button, bounds.Left, bounds.Top, bounds.Width,
                            bounds.Height, caption.c_str(), button.AccessibleName().c_str(), glyph,
                            glyph ? glyph->Width : 0, glyph ? glyph->Height : 0));
}

std::unique_ptr<ControlPeer> NewPanelPeer(TControl &panel, FormPeer &window, TRect bounds,
                                          TColor color) {
    return std::make_unique<WebControl>(
        tyupalka_panel_new(HandleOf(window), &panel, bounds.Left, bounds.Top, bounds.Width,
                           bounds.Height, RgbOf(color), panel.AccessibleName().c_str()));
}

// No size is passed, only the position and the font; the height stays in designed pixels, and
// tyupalka_font_pixels turns it into display pixels.
std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, FormPeer &window, TPoint position,
                                          const std::string &caption, const TFont &font) {
    return std::make_unique<WebControl>(tyupalka_label_new(
        HandleOf(window), &label, position.X, position.Y, caption.c_str(), font.Name.c_str(),
        font.Height, RgbOf(font.Color), font.Bold, font.Italic));
}

// The image's own size goes along with the bounds, as the two may differ. As with a button's
// glyph, the image is passed by address and has to outlive the element.
std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, FormPeer &window, TRect bounds,
                                            const RgbaImage &pixels) {
    return std::make_unique<WebControl>(tyupalka_picture_new(
        HandleOf(window), &picture, bounds.Left, bounds.Top, bounds.Width, bounds.Height, &pixels,
        pixels.Width, pixels.Height, picture.AccessibleName().c_str()));
}

// What the page reports, each naming the component it concerns, and the scaling rule it lays out
// by: the desktops', at the device pixel ratio it is given.
extern "C" {

// EMSCRIPTEN_KEEPALIVE keeps these functions in the program although no C++ code calls them, and
// extern "C" keeps their names as the page calls them. At a ratio of 1.5, 5 becomes 7.5 and so 8;
// a ratio below 1 counts as 1.
EMSCRIPTEN_KEEPALIVE int tyupalka_scaled(double ratio, int designed) {
    return DisplayScale::FromDevicePixelRatio(ratio).Scaled(designed);
}

// Into `box`: left, top, width and height.
EMSCRIPTEN_KEEPALIVE void tyupalka_scaled_box(double ratio, int left, int top, int width,
                                              int height, int *box) {
    // Scaled as a rectangle, not as four numbers, so that elements that touch in the design still
    // touch. The caller provides room for four ints.
    const TRect scaled =
        DisplayScale::FromDevicePixelRatio(ratio).Scaled({left, top, width, height});
    box[0] = scaled.Left;
    box[1] = scaled.Top;
    box[2] = scaled.Width;
    box[3] = scaled.Height;
}

EMSCRIPTEN_KEEPALIVE int tyupalka_font_pixels(double ratio, int height) {
    return DisplayScale::FromDevicePixelRatio(ratio).FontPixels(height);
}

// Nearest-neighbour at the image's size or larger; below it, where the page is shrunk to fit a
// small screen, averaged, so that its one-pixel lines stay.
EMSCRIPTEN_KEEPALIVE void tyupalka_draw(const RgbaImage *image, int width, int height, int canvas) {
    // One side smaller than the image is enough to average: a 32 by 32 image shown at 24 by 40 is
    // averaged in both directions.
    const RgbaImage shown = width < image->Width || height < image->Height
                                ? Averaged(*image, width, height)
                                : Resampled(*image, width, height);
    // The pixels belong to the local image and are freed on return, so the page has to use them
    // within this call.
    tyupalka_canvas_draw(canvas, shown.Pixels.data(), width, height);
}

EMSCRIPTEN_KEEPALIVE void tyupalka_focus_entered(FocusSink *focus, TForm *form) {
    focus->FocusEntered(form);
}

// The answer is not returned: if the window has to move, tyupalka_window_move is called back
// before this function ends.
EMSCRIPTEN_KEEPALIVE void tyupalka_window_within(WebWindow *window, int left, int top, int width,
                                                 int height, int areaLeft, int areaTop,
                                                 int areaWidth, int areaHeight) {
    window->PlaceWithin({left, top, width, height}, {areaLeft, areaTop, areaWidth, areaHeight});
}

// Like the other reports, this uses the pointer without a check, so the page may name only
// components that still exist.
EMSCRIPTEN_KEEPALIVE void tyupalka_close(TForm *form) {
    form->Close();
}

EMSCRIPTEN_KEEPALIVE void tyupalka_click(TControl *control) {
    control->Click();
}

EMSCRIPTEN_KEEPALIVE void tyupalka_focused(TControl *control) {
    control->Focused();
}

// The key by the browser's name for it; true when the program took it.
EMSCRIPTEN_KEEPALIVE bool tyupalka_key(TControl *control, const char *name, bool keypad, bool shift,
                                       bool ctrl, bool alt, bool meta) {
    // The braces fill the key press by position, so the order here has to match the order of its
    // fields.
    return control->KeyDown({KeyNamed(name, keypad), shift, ctrl, alt, meta});
}
}
