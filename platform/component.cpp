/*
 * Links a control to its form and to its toolkit peer. The constructor enters it in the form, and
 * the peer comes later through Attach, which must precede any call that moves, hides, describes or
 * focuses the control. The destructor takes it off the form, so the form must still exist then.
 */
#include "platform/component.h"

#include "platform/backend.h"
#include "platform/form.h"

TControl::TControl(TForm &owner, TPoint position, std::string accessibleName, Focusing focusing)
    : owner_(owner), position_(position), accessibleName_(std::move(accessibleName)),
      focusing_(focusing) {
    owner.Add(this);
}

TControl::~TControl() {
    owner_.Remove(this);
}

void TControl::Attach(std::unique_ptr<ControlPeer> peer) {
    peer_ = std::move(peer);
}

ControlPeer &PeerOf(const TControl &control) {
    return *control.peer_;
}

void TControl::MoveTo(int left, int top) {
    position_ = {left, top};
    peer_->MoveTo(position_);
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    peer_->SetVisible(visible);
}

void TControl::SetAccessibleDescription(const std::string &description) {
    peer_->SetDescription(description);
}

// The form learns of the control first, so it is recorded even if the window does not hold the
// focus.
void TControl::SetFocus() {
    owner_.Focused(this);
    peer_->SetFocus();
}

// Only records a focus that has already moved; the peer is not asked for it again.
void TControl::Focused() {
    owner_.Focused(this);
}

bool TControl::KeyDown(const KeyPress &key) {
    const KeyOutcome outcome = OutcomeOf(key);
    switch (outcome) {
    case KeyOutcome::NotTaken:
        return false;
    case KeyOutcome::ArrowNext:
    case KeyOutcome::ArrowPrevious:
    case KeyOutcome::TabNext:
    case KeyOutcome::TabPrevious: {
        const bool forward = outcome == KeyOutcome::ArrowNext || outcome == KeyOutcome::TabNext;
        const bool tab = outcome == KeyOutcome::TabNext || outcome == KeyOutcome::TabPrevious;
        if (TControl *next = owner_.NextControl(this, forward ? Towards::Next : Towards::Previous,
                                                tab ? Walk::Tab : Walk::ArrowKeys))
            next->SetFocus();
        // Taken even when there is no control to go to.
        return true;
    }
    case KeyOutcome::Press:
        Click();
        return true;
    case KeyOutcome::Close:
        owner_.Close();
        return true;
    }
    return false;
}
