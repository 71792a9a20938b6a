/*
 * Holds what a control knows of itself and passes each change on to its peer, storing it first.
 * The peer arrives through Attach after construction, and moving, showing or focusing a control
 * needs it in place.
 */
#include "platform/component.h"

#include "platform/backend.h"
#include "platform/form.h"

TControl::TControl(TForm &owner, TPoint position, std::string accessibleName, Focusing focusing)
    : owner_(owner), position_(position), accessibleName_(std::move(accessibleName)),
      focusing_(focusing) {
    // The form receives the control before its derived part and its peer exist, so it can only
    // keep the pointer at this point.
    owner.Add(this);
}

TControl::~TControl() = default;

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

void TControl::SetFocus() {
    peer_->SetFocus();
}

void TControl::KeyDown(FocusKey key) {
    // Right, Down and Tab go forward, the other moving keys back. Enter does not use the value.
    const Towards towards = key == FocusKey::Right || key == FocusKey::Down || key == FocusKey::Tab
                                ? Towards::Next
                                : Towards::Previous;
    switch (key) {
    case FocusKey::Left:
    case FocusKey::Right:
    case FocusKey::Up:
    case FocusKey::Down:
    case FocusKey::Tab:
    case FocusKey::BackTab: {
        const bool tab = key == FocusKey::Tab || key == FocusKey::BackTab;
        // Tab and the arrow keys walk by different rules, which the form applies. With no control
        // to go to, the focus stays.
        if (TControl *next = owner_.NextControl(this, towards, tab ? Walk::Tab : Walk::ArrowKeys))
            next->SetFocus();
        return;
    }
    case FocusKey::Enter:
        Click();
        return;
    }
}
