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

// A window that takes the focus comes to the top; a form no longer shown may still be reported
// by a toolkit just after it hides, and stays out.
bool ActivationPolicy::FocusEntered(int form) {
    ours_ = form != NoForm;
    if (!ours_ || terminating_)
        return false;
    if (std::find(visible_.begin(), visible_.end(), form) != visible_.end())
        Shown(form);
    if (form == focused_)
        return false;
    focused_ = form;
    return true;
}
