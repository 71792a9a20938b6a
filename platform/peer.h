#pragma once

#include "platform/color.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/xpm.h"

#include <memory>
#include <string>

class TApplication;
class TControl;
class TForm;

// The toolkit's side of each component, made by the functions at the end, which every backend
// defines. A peer shows its component; it reports the player's acts to the component.

class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    virtual void MoveTo(TPoint position) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetFocus() = 0;
};

class FormPeer {
  public:
    virtual ~FormPeer() = default;
    virtual void Show() = 0;
    // Hides the window and, when next is given, hands it the focus.
    virtual void Hide(FormPeer *next) = 0;
};

class ApplicationPeer {
  public:
    virtual ~ApplicationPeer() = default;
    // Runs the message loop until Quit; returns the program's exit status.
    virtual int Run() = 0;
    virtual void Quit() = 0;
};

std::unique_ptr<ApplicationPeer> NewApplicationPeer(TApplication &application,
                                                    const char *programPath);
std::unique_ptr<FormPeer> NewFormPeer(TForm &form, const std::string &caption, TRect outerBounds,
                                      TColor color, Xpm icon);

// A push button shows its caption; a bitmap button (glyph set) its glyph, centred.
std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, TRect bounds,
                                           const std::string &caption, Xpm glyph);
std::unique_ptr<ControlPeer> NewPanelPeer(TControl &panel, TRect bounds, TColor color);
// A label sizes itself to its text.
std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, TPoint position,
                                          const std::string &caption, const TFont &font);
std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, TRect bounds, Xpm image);
