#pragma once

#include "platform/geometry.h"
#include "platform/keys.h"

#include <memory>
#include <string>

class ControlPeer;
class TForm;

// How a control takes part in the keyboard's focus moves.
enum class Focusing {
    Never,     // labels
    ArrowKeys, // panels: the arrow keys reach them, Tab does not
    TabStop,   // buttons and pictures: arrows and Tab alike
};

// Which way the focus walks the creation order.
enum class Towards { Next, Previous };

// Which controls a walk may reach: the arrow keys reach every control that takes the focus, Tab
// only the tab stops.
enum class Walk { ArrowKeys, Tab };

// A control on a form. The form lists its controls in the order they are created, which is also
// its tab order and its stacking order.
class TControl {
  public:
    TControl(TForm &owner, TPoint position, std::string accessibleName, Focusing focusing);
    virtual ~TControl();
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    int Left() const { return position_.X; }
    int Top() const { return position_.Y; }
    void MoveTo(int left, int top);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Gives the control the focus, at once if its window holds it, else when the window is next
    // activated.
    void SetFocus();
    // From the backend: the window system gave the control the focus, or found it there when its
    // window lost the focus.
    void Focused();

    TForm &Owner() const { return owner_; }
    const std::string &AccessibleName() const { return accessibleName_; }
    void SetAccessibleDescription(const std::string &description);
    Focusing FocusKind() const { return focusing_; }

    // From the backend: a key pressed while the control has the focus. True when the layer took
    // it (see KeyOutcome); any other key is the window system's.
    bool KeyDown(const KeyPress &key);
    // What a press of the control does: nothing, unless it is a button.
    virtual void Click() {}

  protected:
    void Attach(std::unique_ptr<ControlPeer> peer);

  private:
    friend ControlPeer &PeerOf(const TControl &control);

    TForm &owner_;
    TPoint position_;
    std::string accessibleName_;
    Focusing focusing_;
    bool visible_ = true;
    std::unique_ptr<ControlPeer> peer_;
};
