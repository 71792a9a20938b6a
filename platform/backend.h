#pragma once

// What a backend provides: the toolkit's side of each component, made by the functions below.
// Only the component layer and the backends include this; the forms never reach a peer.

#include "platform/color.h"
#include "platform/focus_sink.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/xpm.h"

#include <memory>
#include <string>

class TControl;
class TForm;

// A peer shows its component and reports the player's acts to it.
class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    virtual void MoveTo(TPoint position) = 0;
    virtual void SetVisible(bool visible) = 0;
    // Focuses the control if its window holds the focus; else the window shows it as the one its
    // focus goes to, if the window system shows that.
    virtual void SetFocus() = 0;
    // What a screen reader says of the control beside its name, shown nowhere.
    virtual void SetDescription(const std::string &description) = 0;
};

class FormPeer {
  public:
    virtual ~FormPeer() = default;
    virtual void Show() = 0;
    // Asks the window system to give this window the focus. Where the system declines, as when
    // another program holds the foreground, nothing is faked.
    virtual void Activate() = 0;
    // Called after the successor, if any, was asked to activate. A backend whose activation
    // arrives later may keep the window until the focus has left it.
    virtual void Hide() = 0;
    // The main window was minimised: this one goes with it at once, the focus handed on to none.
    virtual void Withdraw() = 0;
    // The main window is back: this one shows again if it went, and stands above the program's
    // other windows, without asking for the focus.
    virtual void ComeBack() = 0;
    // Has a screen reader tell `text` for this window, without moving the focus and without
    // anything visible changing.
    virtual void Announce(const std::string &text) = 0;
};

class ApplicationPeer {
  public:
    virtual ~ApplicationPeer() = default;
    // Runs the message loop until Quit; returns the program's exit status.
    virtual int Run() = 0;
    virtual void Quit() = 0;
};

struct FormLook {
    std::string Caption;
    TRect OuterBounds;
    TColor Color;
    Xpm Icon;
    // The program's main window: the one with a task-bar entry.
    bool Main;
};

// The application's peer reports every focus move of the window system to `focus`; a form's
// peer reports its window's focus through it, and the controls' to their components.
std::unique_ptr<ApplicationPeer> NewApplicationPeer(FocusSink &focus, const std::string &title,
                                                    const char *programPath);
std::unique_ptr<FormPeer> NewFormPeer(TForm &form, const FormLook &look);

// Each control peer stands on its form's window. Pictures come decoded, transparency applied.
// A push button shows its caption; a bitmap button (glyph given) its glyph, centred.
std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, FormPeer &window, TRect bounds,
                                           const std::string &caption, const RgbaImage *glyph);
std::unique_ptr<ControlPeer> NewPanelPeer(TControl &panel, FormPeer &window, TRect bounds,
                                          TColor color);
// A label sizes itself to its text.
std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, FormPeer &window, TPoint position,
                                          const std::string &caption, const TFont &font);
std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, FormPeer &window, TRect bounds,
                                            const RgbaImage &image);

// The peer behind a component, for the layer itself and the backends' tests.
FormPeer &PeerOf(const TForm &form);
ControlPeer &PeerOf(const TControl &control);
