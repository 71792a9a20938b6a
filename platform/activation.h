#pragma once

#include <vector>

// Which focus changes activate one of the program's forms, which form takes the focus when the
// one holding it hides, and which forms go and come back with the main one as the player
// minimises and restores it. Forms are named by ids; the toolkit only reports what happened.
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

    // The main form was minimised: the other shown forms, which go with it, bottom first. Until
    // the window system has settled its restore, no focus change counts.
    std::vector<int> Minimising(int main);
    // The minimised main form is back: every shown form, the main one among them, bottom first,
    // each to come back above those before it. The window system may still move the focus among
    // them as they come.
    std::vector<int> Restored();
    // The window system has settled the restore: the form to hand the focus to, the one of ours
    // that held it last, or NoForm when the focus is there already.
    int Settled();
    // Until the focus is back in the form that held it, the focus entering another of ours counts
    // for nothing and goes on to that form: that form, or NoForm when the focus counts as usual.
    int FocusReturnsTo(int form) const;

  private:
    std::vector<int> visible_; // bottom first
    int focused_ = NoForm;     // the last of ours to hold the focus
    int now_ = NoForm;         // the one that holds it now
    bool terminating_ = false;
    enum class Away { No, Minimised, Restored } away_ = Away::No;
    int returning_ = NoForm; // the form the focus is to return to after a restore
};
