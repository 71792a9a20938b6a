#include "platform/form.h"

#include "platform/application.h"
#include "platform/backend.h"

#include <algorithm>
#include <utility>

TForm::TForm(const std::string &caption, TRect outerBounds, TColor color, Xpm icon)
    : id_(Application->AddForm(this)) {
    const bool main = Application->MainForm() == this;
    peer_ = NewFormPeer(*this, {caption, outerBounds, color, icon, main});
}

TForm::~TForm() {
    Application->RemoveForm(this);
}

void TForm::Show() {
    if (visible_)
        return;
    if (TControl *first = NextControl(nullptr, Towards::Next, Walk::Tab))
        first->SetFocus();
    visible_ = true;
    Application->FormShown(*this);
    peer_->Show();
}

// The successor is asked first, so that the window system never picks one of its own, another
// program's window among them. As in Show, the state changes before the peers are called: a
// backend may report the focus moves from inside them, and this form must already count as hidden.
void TForm::Hide() {
    if (!visible_)
        return;
    visible_ = false;
    if (TForm *successor = Application->FormHiding(*this))
        successor->peer_->Activate();
    peer_->Hide();
}

void TForm::Activate() {
    if (OnActivate)
        OnActivate();
}

void TForm::Close() {
    if (Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

void TForm::Minimised() {
    if (Application->MainForm() == this)
        Application->MainMinimised();
}

void TForm::Restored() {
    if (Application->MainForm() == this)
        Application->MainRestored();
}

void TForm::Settled() {
    if (Application->MainForm() == this)
        Application->MainSettled();
}

void TForm::Announce(const std::string &text) {
    if (everFocused_)
        peer_->Announce(text);
    else
        waiting_ = text;
}

// The text that waited is told after the focus has gone on, so that a reader names the focused
// control first.
void TForm::TakeFocus() {
    if (!visible_)
        return;
    TControl *target =
        active_ && active_->Visible() ? active_ : NextControl(nullptr, Towards::Next, Walk::Tab);
    if (target)
        target->SetFocus();
    everFocused_ = true;
    if (!waiting_.empty())
        peer_->Announce(std::exchange(waiting_, {}));
}

void TForm::Remove(TControl *control) {
    std::erase(controls_, control);
    if (active_ == control)
        active_ = nullptr;
}

FormPeer &PeerOf(const TForm &form) {
    return *form.peer_;
}

TControl *TForm::NextControl(const TControl *from, Towards towards, Walk walk) const {
    const bool forward = towards == Towards::Next;
    const auto reachable = [walk](const TControl *control) {
        return control->Visible() && control->FocusKind() != Focusing::Never &&
               (walk == Walk::ArrowKeys || control->FocusKind() == Focusing::TabStop);
    };
    const int count = int(controls_.size());
    const auto at = std::find(controls_.begin(), controls_.end(), from);
    const int start = at == controls_.end() ? (forward ? -1 : count) : int(at - controls_.begin());
    for (int step = 1; step <= count; ++step) {
        const int index = ((start + (forward ? step : -step)) % count + count) % count;
        if (reachable(controls_[index]))
            return controls_[index];
    }
    return nullptr;
}
