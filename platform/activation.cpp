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
    if (terminating_ || form != focused_ || !ours_ || visible_.empty())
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
    ours_ = form != NoForm;
    if (terminating_ || std::find(visible_.begin(), visible_.end(), form) == visible_.end())
        return false;
    Shown(form);
    if (form == focused_)
        return false;
    focused_ = form;
    return true;
}
