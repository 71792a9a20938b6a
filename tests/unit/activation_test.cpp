/*
 * Drives an ActivationPolicy by hand through the reports a window system would send, and checks
 * its two kinds of answer: whether a focus report counts as an activation, and which form should
 * have the focus next. The cases begin with Started() and then feed in shows, focus reports,
 * hidings or a minimise and restore. The policy carries its stacking order and last focused form
 * from call to call, so an expectation on FocusEntered also moves the state, and reordering lines
 * changes what a case tests.
 */
#include "platform/activation.h"

#include <gtest/gtest.h>

namespace {

// Away serves both ways: reported as the focus it means none of our forms has it, and as an answer
// it means there is no form to hand the focus to.
constexpr int Game = 0, Info = 1, Rules = 2, Away = ActivationPolicy::NoForm;

// The program at start-up: the game window shown and focused, its first activation already
// raised by the caller.
ActivationPolicy Started() {
    ActivationPolicy policy;
    policy.MainShowing(Game);
    policy.Shown(Game);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning the policy.
    EXPECT_FALSE(policy.FocusEntered(Game));
    return policy;
}

TEST(Activation, EveryChangeBetweenFormsActivatesAndNothingElseDoes) {
    ActivationPolicy policy = Started();
    policy.Shown(Info);
    EXPECT_TRUE(policy.FocusEntered(Info));
    EXPECT_FALSE(policy.FocusEntered(Info));
    EXPECT_TRUE(policy.FocusEntered(Game));
    // Leaving does not erase the last form: Game, Away, Game is no change, while Game, Away, Info
    // below is one.
    EXPECT_FALSE(policy.FocusEntered(Away));
    EXPECT_FALSE(policy.FocusEntered(Game));
    EXPECT_FALSE(policy.FocusEntered(Away));
    EXPECT_TRUE(policy.FocusEntered(Info));
}

TEST(Activation, HidingTheFocusedFormHandsTheFocusToTheTopmostRemainingOne) {
    ActivationPolicy policy = Started();
    policy.Shown(Info);
    EXPECT_TRUE(policy.FocusEntered(Info));
    policy.Shown(Rules);
    EXPECT_TRUE(policy.FocusEntered(Rules));
    // Hiding names the next form but does not count as its focus report: the report that follows
    // still activates.
    EXPECT_EQ(policy.Hiding(Rules), Info);
    EXPECT_TRUE(policy.FocusEntered(Info));
    EXPECT_EQ(policy.Hiding(Info), Game);
    EXPECT_TRUE(policy.FocusEntered(Game));
}

TEST(Activation, AFocusedFormComesToTheTop) {
    ActivationPolicy policy = Started();
    policy.Shown(Info);
    EXPECT_TRUE(policy.FocusEntered(Info));
    // Focusing Game lifts it over Info, so the order becomes Info, Game and then Rules; by order
    // of showing alone, hiding Rules would give Info.
    EXPECT_TRUE(policy.FocusEntered(Game));
    policy.Shown(Rules);
    EXPECT_TRUE(policy.FocusEntered(Rules));
    EXPECT_EQ(policy.Hiding(Rules), Game);
}

struct NoHandOff {
    const char *name;
    // Runs once Info is shown and focused, just before it is hidden.
    void (*before)(ActivationPolicy &);
};

class HidingHandsNothingOn : public testing::TestWithParam<NoHandOff> {};

TEST_P(HidingHandsNothingOn, WhenTheFormDoesNotHoldTheFocus) {
    ActivationPolicy policy = Started();
    policy.Shown(Info);
    EXPECT_TRUE(policy.FocusEntered(Info));
    GetParam().before(policy);
    EXPECT_EQ(policy.Hiding(Info), Away);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HidingHandsNothingOn,
    testing::Values(NoHandOff{"another program has the focus",
                              [](ActivationPolicy &policy) { policy.FocusEntered(Away); }},
                    NoHandOff{"the game window has it",
                              [](ActivationPolicy &policy) { policy.FocusEntered(Game); }},
                    NoHandOff{"the program is ending",
                              [](ActivationPolicy &policy) { policy.Terminating(); }}),
    [](const auto &info) {
        std::string name = info.param.name;
        // GoogleTest allows no spaces in a parameter's name: "the game window has it" becomes
        // "thegamewindowhasit".
        std::erase(name, ' ');
        return name;
    });

TEST(Activation, AfterAnotherProgramTheLastFormOfOursDecides) {
    ActivationPolicy policy = Started();
    policy.Shown(Rules);
    EXPECT_TRUE(policy.FocusEntered(Rules));
    EXPECT_FALSE(policy.FocusEntered(Away));
    EXPECT_EQ(policy.Hiding(Rules), Away);
    // The rules window held the focus last: the game window coming back is a change.
    EXPECT_TRUE(policy.FocusEntered(Game));
}

TEST(Activation, AHiddenFormReportedFocusedDoesNotComeBack) {
    ActivationPolicy policy = Started();
    policy.Shown(Info);
    EXPECT_TRUE(policy.FocusEntered(Info));
    EXPECT_EQ(policy.Hiding(Info), Game);
    // A late report for a form already hidden. Were Info stacked again by it, hiding Rules below
    // would answer Info instead of Game.
    policy.FocusEntered(Info);
    policy.Shown(Rules);
    EXPECT_TRUE(policy.FocusEntered(Rules));
    EXPECT_EQ(policy.Hiding(Rules), Game);
}

TEST(Activation, AHidingFormGivenTheFocusBackForAMomentActivatesNothing) {
    ActivationPolicy policy = Started();
    policy.Shown(Rules);
    EXPECT_TRUE(policy.FocusEntered(Rules));
    EXPECT_EQ(policy.Hiding(Rules), Game);
    EXPECT_TRUE(policy.FocusEntered(Game));
    EXPECT_FALSE(policy.FocusEntered(Rules));
    // Still no change, since the stray report for Rules did not replace Game as the last form.
    EXPECT_FALSE(policy.FocusEntered(Game));
}

// The others go with the main form and come back as they stood; the focus the window system
// reports while it is away, or moves among the forms as they come back, is no player's move.
TEST(Activation, TheMinimisedMainFormTakesTheOthersAndGivesTheFocusBackToTheFormThatHeldIt) {
    ActivationPolicy policy = Started();
    policy.Shown(Rules);
    EXPECT_TRUE(policy.FocusEntered(Rules));
    policy.Shown(Info);
    EXPECT_TRUE(policy.FocusEntered(Info));
    EXPECT_TRUE(policy.FocusEntered(Rules));
    // Bottom first, without the main form: focusing Rules again had put it above Info.
    EXPECT_EQ(policy.Minimising(Game), (std::vector{Info, Rules}));
    EXPECT_FALSE(policy.FocusEntered(Game));
    EXPECT_FALSE(policy.FocusEntered(Away));
    EXPECT_EQ(policy.Restored(), (std::vector{Game, Info, Rules}));
    EXPECT_FALSE(policy.FocusEntered(Info));
    EXPECT_FALSE(policy.FocusEntered(Game));
    EXPECT_EQ(policy.Settled(), Rules);
    // Focus landing on the main form is to be passed on to Rules; once Rules has it, the same
    // question answers Away and Game can activate again.
    EXPECT_EQ(policy.FocusReturnsTo(Game), Rules);
    EXPECT_FALSE(policy.FocusEntered(Game));
    EXPECT_FALSE(policy.FocusEntered(Rules));
    EXPECT_EQ(policy.FocusReturnsTo(Rules), Away);
    EXPECT_EQ(policy.FocusReturnsTo(Game), Away);
    EXPECT_TRUE(policy.FocusEntered(Game));
    EXPECT_EQ(policy.Hiding(Game), Rules);
}

TEST(Activation, AMainFormRestoredWithTheFocusWhereItWasHandsNothingOn) {
    ActivationPolicy policy = Started();
    policy.Shown(Rules);
    EXPECT_TRUE(policy.FocusEntered(Rules));
    EXPECT_TRUE(policy.FocusEntered(Game));
    EXPECT_EQ(policy.Minimising(Game), (std::vector{Rules}));
    EXPECT_FALSE(policy.FocusEntered(Away));
    EXPECT_EQ(policy.Restored(), (std::vector{Rules, Game}));
    // Not counted before Settled; the same report after it, below, is an activation.
    EXPECT_FALSE(policy.FocusEntered(Rules));
    EXPECT_FALSE(policy.FocusEntered(Game));
    EXPECT_EQ(policy.Settled(), Away);
    EXPECT_EQ(policy.FocusReturnsTo(Game), Away);
    EXPECT_TRUE(policy.FocusEntered(Rules));
    // A second report of the restore changes nothing.
    EXPECT_EQ(policy.Restored(), std::vector<int>{});
    EXPECT_EQ(policy.Settled(), Away);
}

// The windows report focus moves while they are destroyed at the end; none may deal a round.
TEST(Activation, NothingActivatesOnceTheProgramEnds) {
    ActivationPolicy policy = Started();
    policy.Shown(Info);
    EXPECT_TRUE(policy.FocusEntered(Info));
    policy.Terminating();
    // Info to Game would otherwise be a change, and hiding Info would otherwise hand the focus to
    // Game.
    EXPECT_FALSE(policy.FocusEntered(Game));
    EXPECT_EQ(policy.Hiding(Info), Away);
}

} // namespace
