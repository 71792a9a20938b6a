#include "platform/application.h"
#include "platform/buttons.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "recording_backend.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Calls = std::vector<std::string>;

// A form with a label before its two buttons, so that the first tab stop is not the first
// control, and a bar after them, which the arrow keys reach and Tab does not.
class Window : public TForm {
  public:
    explicit Window(const std::string &caption)
        : TForm(caption, {0, 0, 200, 100}, clWhite, {}), Caption(*this, {8, 8}, caption, TFont()),
          Button(*this, {8, 40, 80, 25}, caption + " OK"),
          Other(*this, {100, 40, 80, 25}, caption + " Отмена"),
          Bar(*this, {0, 80, 200, 20}, clNavy, caption + " полоса") {
        OnActivate = [this] { ++Activations; };
        Other.OnClick = [this] { ++OtherPresses; };
    }

    TLabel Caption;
    TButton Button;
    TButton Other;
    TPanel Bar;
    int Activations = 0;
    int OtherPresses = 0;
};

// Each form is a type of its own with no constructor arguments, since CreateForm is given only a
// pointer to fill.
class Game : public Window {
  public:
    Game() : Window("Тюпалка") {}
};
class Info : public Window {
  public:
    Info() : Window("Инфушка") {}
};
class Rules : public Window {
  public:
    Rules() : Window("Правила") {}
};

// The program with its three forms made and the first one shown and focused.
class Program : public testing::Test {
  protected:
    Program() {
        // The log and the switch are shared by the whole process, so what an earlier test left is
        // cleared before the forms are made and record their own calls.
        BackendCalls().clear();
        FocusOnShow() = false;
        application_ = std::make_unique<TApplication>("/usr/games/program");
        application_->CreateForm(main_);
        application_->CreateForm(info_);
        application_->CreateForm(rules_);
        application_->ShowMainForm();
        // Copied before the focus report, so it holds only what making and showing the forms
        // caused.
        startUp_ = BackendCalls();
        application_->FocusEntered(main_);
    }

    // What the layer tells the backend while `act` runs.
    template <class Act> Calls During(Act act) {
        BackendCalls().clear();
        act();
        return BackendCalls();
    }

    std::unique_ptr<TApplication> application_;
    Game *main_ = nullptr;
    Info *info_ = nullptr;
    Rules *rules_ = nullptr;
    Calls startUp_;
};

// The focus is set before the window shows, and it goes to the button, passing over the label made
// before it.
TEST_F(Program, OnlyTheFirstFormIsTheMainWindowAndItShowsWithTheFocusOnItsFirstTabStop) {
    EXPECT_EQ(startUp_, (Calls{"Make main Тюпалка", "Make Инфушка", "Make Правила",
                               "Focus Тюпалка OK", "Show Тюпалка"}));
}

// The successor is asked while the old form is still up. "Activate" in the log is only the
// request, so the test reports the focus itself before the next form closes.
TEST_F(Program, AHidingFormThatHoldsTheFocusAsksItsSuccessorFirst) {
    info_->Show();
    application_->FocusEntered(info_);
    rules_->Show();
    application_->FocusEntered(rules_);
    EXPECT_EQ(During([&] { rules_->Hide(); }), (Calls{"Activate Инфушка", "Hide Правила"}));
    application_->FocusEntered(info_);
    EXPECT_EQ(During([&] { info_->Close(); }), (Calls{"Activate Тюпалка", "Hide Инфушка"}));
}

// Win32 activates a window inside ShowWindow: the form already counts as shown.
TEST_F(Program, AFormFocusedWhileItShowsActivates) {
    FocusOnShow() = true;
    info_->Show();
    EXPECT_EQ(info_->Activations, 1);
    // The main form's count is compared with its value so far, leaving out activations from
    // start-up.
    const int dealt = main_->Activations;
    application_->FocusEntered(main_);
    EXPECT_EQ(main_->Activations, dealt + 1);
}

TEST_F(Program, AFormHiddenWhileAnotherProgramHasTheFocusHandsNothingOn) {
    info_->Show();
    application_->FocusEntered(info_);
    application_->FocusEntered(nullptr);
    EXPECT_EQ(During([&] { info_->Hide(); }), (Calls{"Hide Инфушка"}));
}

// Closing the main form asks only to quit. No form is hidden, so Info stays visible, and the later
// focus report changes no count.
TEST_F(Program, ClosingTheMainFormEndsTheProgramAndNothingActivatesAfterwards) {
    info_->Show();
    application_->FocusEntered(info_);
    const int dealt = main_->Activations;
    EXPECT_EQ(During([&] { main_->Close(); }), (Calls{"Quit"}));
    application_->FocusEntered(main_);
    EXPECT_EQ(main_->Activations, dealt);
    EXPECT_TRUE(info_->Visible());
}

// The window system moves the focus about as the windows come back, and gives the main window the
// focus before or after the layer hands it back: it goes back to the rules window's control that
// had it, and no form raises its activation.
TEST_F(Program, TheMainFormMinimisedTakesTheOthersAlongAndBringsThemBackAsTheyStood) {
    rules_->Show();
    application_->FocusEntered(rules_);
    info_->Show();
    application_->FocusEntered(info_);
    application_->FocusEntered(main_);
    application_->FocusEntered(rules_);
    rules_->Other.SetFocus();
    const int dealt = main_->Activations, rulesDealt = rules_->Activations,
              infoDealt = info_->Activations;
    EXPECT_EQ(During([&] { info_->Minimised(); }), Calls{});
    EXPECT_EQ(During([&] { main_->Minimised(); }), (Calls{"Withdraw Инфушка", "Withdraw Правила"}));
    application_->FocusEntered(nullptr);
    EXPECT_EQ(During([&] { main_->Restored(); }),
              (Calls{"Come back Инфушка", "Come back Тюпалка", "Come back Правила"}));
    application_->FocusEntered(info_);
    EXPECT_EQ(During([&] { main_->Settled(); }), (Calls{"Activate Правила"}));
    EXPECT_EQ(During([&] { application_->FocusEntered(main_); }), (Calls{"Activate Правила"}));
    EXPECT_EQ(During([&] { application_->FocusEntered(rules_); }), (Calls{"Focus Правила Отмена"}));
    EXPECT_EQ(main_->Activations, dealt);
    EXPECT_EQ(rules_->Activations, rulesDealt);
    EXPECT_EQ(info_->Activations, infoDealt);
    EXPECT_TRUE(SeenOf(*info_).Shown && SeenOf(*rules_).Shown);
}

// The layer carries out what the key does on the control's form: walks over its controls but
// the label, or presses the control; a key it does not take does nothing.
TEST_F(Program, AKeyWalksOrPressesOnTheControlsFormOrIsLeftToTheWindowSystem) {
    const struct {
        const char *name;
        KeyPress key;
        bool taken;
        Calls calls;
        int presses;
    } cases[] = {
        {"Tab", {Key::Tab}, true, {"Focus Тюпалка OK"}, 0},
        {"Shift+Tab", {Key::Tab, true}, true, {"Focus Тюпалка OK"}, 0},
        {"Left", {Key::Left}, true, {"Focus Тюпалка OK"}, 0},
        {"keypad Down", {Key::PadDown}, true, {"Focus Тюпалка полоса"}, 0},
        {"keypad Enter", {Key::PadEnter}, true, {}, 1},
        {"Ctrl+Tab", {Key::Tab, false, true}, false, {}, 0},
        {"Shift+Right", {Key::Right, true}, false, {}, 0},
    };
    for (const auto &press : cases) {
        SCOPED_TRACE(press.name);
        main_->OtherPresses = 0;
        bool taken = false;
        EXPECT_EQ(During([&] { taken = main_->Other.KeyDown(press.key); }), press.calls);
        EXPECT_EQ(taken, press.taken);
        EXPECT_EQ(main_->OtherPresses, press.presses);
    }
}

// Activated, from another of the program's forms or from another program, a form gives the focus
// to the control that last held it, however it came there, or to its first tab stop when that one
// is hidden.
TEST_F(Program, AnActivatedFormFocusesTheControlThatLastHeldItsFocus) {
    main_->Other.Focused();
    info_->Show();
    application_->FocusEntered(info_);
    EXPECT_EQ(During([&] { application_->FocusEntered(main_); }), (Calls{"Focus Тюпалка Отмена"}));
    info_->Other.SetFocus();
    application_->FocusEntered(nullptr);
    EXPECT_EQ(During([&] { application_->FocusEntered(info_); }), (Calls{"Focus Инфушка Отмена"}));
    main_->Other.SetVisible(false);
    EXPECT_EQ(During([&] { application_->FocusEntered(main_); }), (Calls{"Focus Тюпалка OK"}));
    EXPECT_EQ(main_->ActiveControl(), &main_->Button);
}

} // namespace
