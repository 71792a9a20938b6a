#include "platform/component.h"

#include "platform/form.h"

TControl::TControl(TForm &owner, TPoint position, std::string accessibleName, Focusing focusing)
    : owner_(owner), position_(position), accessibleName_(std::move(accessibleName)),
      focusing_(focusing) {
    owner.Add(this);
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

bool TControl::KeyDown(FocusKey key) {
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
        if (TControl *next =
                owner_.NextControl(this, towards, tab ? Focusing::TabStop : Focusing::ArrowKeys))
            next->SetFocus();
        return true;
    }
    case FocusKey::Enter:
        Click();
        return true;
    }
    return false;
}
