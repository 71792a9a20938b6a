#pragma once

#include <vector>

// Which focus changes activate one of the program's forms, and which form takes the focus when
// the one holding it hides. Forms are named by ids; the toolkit only reports what happened.
class ActivationPolicy {
  public:
    static constexpr int NoForm = -1;

    // The main form is shown for the first time and activated by the caller, before any focus
    // arrives: its first focus is then no change.
    void MainShowing(int main);
    void Shown(int form);
    // The form is to be hidden: the form that must take the focus, or NoForm when the hidden
    // one does not hold it (another program may have it).
    int Hiding(int form);
    void Destroyed(int form);
    // From here on nothing is handed on and nothing activated: the program is ending.
    void Terminating() { terminating_ = true; }

    // The focus entered the form, or NoForm: another program or none. True when the form must
    // raise its activation, that is when it is shown and not the form of ours that last held the
    // focus.
    bool FocusEntered(int form);

  private:
    std::vector<int> visible_; // bottom first
    int focused_ = NoForm;     // the last of ours to hold the focus
    bool ours_ = false;        // whether the focus is in the program now
    bool terminating_ = false;
};
