#include "platform/activation.h"

#include <algorithm>

void ActivationPolicy::MainShowing(int main) {
    focused_ = main;
}

void ActivationPolicy::Shown(int form) {
    std::erase(visible_, form);
    visible_.push_back(form);
}

int ActivationPolicy::Hiding(int form) {
    std::erase(visible_, form);
    if (terminating_ || form != focused_ || now_ == NoForm || visible_.empty())
        return NoForm;
    return visible_.back();
}

void ActivationPolicy::Destroyed(int form) {
    std::erase(visible_, form);
    if (focused_ == form)
        focused_ = NoForm;
}

// A window that takes the focus comes to the top. A form no longer shown may still be reported
// focused: a window that waits to hide until its successor has the focus can be given it back for
// a moment by the window system. It stays out, and the focus it had does not count.
bool ActivationPolicy::FocusEntered(int form) {
    now_ = form;
    if (terminating_ || away_ != Away::No ||
        std::find(visible_.begin(), visible_.end(), form) == visible_.end())
        return false;
    if (returning_ != NoForm) {
        if (form != returning_)
            return false;
        returning_ = NoForm;
    }
    Shown(form);
    if (form == focused_)
        return false;
    focused_ = form;
    return true;
}

// The window system may report the focus in the minimised main window, give it the focus as it
// restores it, before or after it tells of the restore, and give it to each window that comes
// back: none of that is the player's move.
std::vector<int> ActivationPolicy::Minimising(int main) {
    if (away_ == Away::Minimised)
        return {};
    away_ = Away::Minimised;
    returning_ = NoForm;
    std::vector<int> going = visible_;
    std::erase(going, main);
    return going;
}

std::vector<int> ActivationPolicy::Restored() {
    if (away_ != Away::Minimised)
        return {};
    away_ = Away::Restored;
    return visible_;
}

int ActivationPolicy::Settled() {
    if (away_ != Away::Restored)
        return NoForm;
    away_ = Away::No;
    const bool shown = std::find(visible_.begin(), visible_.end(), focused_) != visible_.end();
    returning_ = shown && now_ != focused_ ? focused_ : NoForm;
    return returning_;
}

int ActivationPolicy::FocusReturnsTo(int form) const {
    return form != NoForm && form != returning_ ? returning_ : NoForm;
}
