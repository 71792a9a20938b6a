#include "platform/form.h"

#include "platform/application.h"

#include <algorithm>

TForm::TForm(const std::string &caption, TRect outerBounds, TColor color, Xpm icon)
    : id_(Application->AddForm(this)),
      peer_(NewFormPeer(*this, caption, outerBounds, color, icon)) {}

TForm::~TForm() {
    Application->RemoveForm(this);
}

void TForm::Show() {
    if (visible_)
        return;
    if (TControl *first = NextControl(nullptr, Towards::Next, Focusing::TabStop))
        first->SetFocus();
    visible_ = true;
    peer_->Show();
    Application->FormShown(*this);
}

void TForm::Hide() {
    if (!visible_)
        return;
    visible_ = false;
    TForm *next = Application->FormHiding(*this);
    peer_->Hide(next ? &next->Peer() : nullptr);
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

TControl *TForm::NextControl(const TControl *from, Towards towards, Focusing walk) const {
    const bool forward = towards == Towards::Next;
    const auto reachable = [walk](const TControl *control) {
        return control->Visible() && control->FocusKind() != Focusing::Never &&
               (walk == Focusing::ArrowKeys || control->FocusKind() == Focusing::TabStop);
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
