#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/xpm.h"

#include <functional>
#include <memory>
#include <vector>

class FormPeer;

// A top-level window at its designed outer rectangle. The first form created is the program's
// main window, the only one with an entry in the task bar: closing it ends the program; closing
// any other form only hides it.
class TForm {
  public:
    TForm(const std::string &caption, TRect outerBounds, TColor color, Xpm icon);
    virtual ~TForm();
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    // Raised when the focus enters this form from another of the program's forms, or none.
    std::function<void()> OnActivate;

    // Shows the form with the focus on its first tab stop; a form already shown, even covered,
    // is left as it is.
    void Show();
    // Hands the focus, if this form holds it, to the form the activation policy names, and then
    // hides this one.
    void Hide();
    bool Visible() const { return visible_; }
    // The form's own activation routine: raises OnActivate without moving the focus.
    void Activate();
    void Close();
    // The player minimised the form's window, or brought it back, and the window system has
    // settled the restore: the main one takes the others along.
    void Minimised();
    void Restored();
    void Settled();
    // Tells a screen reader `text`, the focus staying where it is. Readers speak only for the
    // window that has the focus: until the form's window first has it, the last text waits.
    void Announce(const std::string &text);

    int Id() const { return id_; }

    // The control that holds the form's focus, or last held it; none before any did.
    TControl *ActiveControl() const { return active_; }
    // The focus came to the form's window, as it was activated or lost the control that held the
    // focus: it goes on to the control that last held it, or to the first tab stop when that one
    // is hidden. A hidden form takes none.
    void TakeFocus();

    // For the controls: they join the form as they are created, and leave it as they go.
    void Add(TControl *control) { controls_.push_back(control); }
    void Remove(TControl *control);
    void Focused(TControl *control) { active_ = control; }
    // The control after `from` in creation order, wrapping, that `walk` may reach; from
    // nothing, the first. Nothing when there is none.
    TControl *NextControl(const TControl *from, Towards towards, Walk walk) const;

  private:
    friend FormPeer &PeerOf(const TForm &form);

    int id_;
    bool visible_ = false;
    std::vector<TControl *> controls_;
    TControl *active_ = nullptr;
    bool everFocused_ = false;
    std::string waiting_;
    std::unique_ptr<FormPeer> peer_;
};
