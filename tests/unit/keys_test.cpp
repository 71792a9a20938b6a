/*
 * Checks what OutcomeOf decides for 13 keys, each with 10 sets of held modifiers. Columns lists
 * the modifier sets and Table gives the expected outcome of each key under each set; the single
 * test walks both, so a column's position links the modifiers to the outcome. Outcomes are printed
 * by name when a comparison fails.
 */
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

// Named in a failure's message.
static void PrintTo(KeyOutcome outcome, std::ostream *out) {
    // The outcome's number is the index, so the names must stand in the order of the enumerators'
    // values, and a new outcome needs its name here.
    constexpr const char *names[] = {"not taken",    "arrow next", "arrow previous", "tab next",
                                     "tab previous", "press",      "close"};
    *out << names[int(outcome)];
}

namespace {

// The flags are all bool, so a swapped pair in Columns would compile and quietly test another
// combination.
struct Held {
    const char *name;
    bool shift, ctrl, alt, meta;
};

// The modifiers each column of the table holds.
constexpr std::array<Held, 10> Columns = {{{"none", false, false, false, false},
                                           {"Shift", true, false, false, false},
                                           {"Ctrl", false, true, false, false},
                                           {"Alt", false, false, true, false},
                                           {"Meta", false, false, false, true},
                                           {"Ctrl+Shift", true, true, false, false},
                                           {"Alt+Shift", true, false, true, false},
                                           {"Ctrl+Alt", false, true, true, false},
                                           {"Meta+Shift", true, false, false, true},
                                           {"all four", true, true, true, true}}};

constexpr KeyOutcome No = KeyOutcome::NotTaken, Back = KeyOutcome::ArrowPrevious,
                     On = KeyOutcome::ArrowNext, Tab = KeyOutcome::TabNext,
                     BackTab = KeyOutcome::TabPrevious, Press = KeyOutcome::Press,
                     Close = KeyOutcome::Close;

// The array takes its length from Columns. Outcomes missing at the end of a row would be filled
// with the enumerator of value zero, without a compile error.
struct Row {
    const char *name;
    Key key;
    std::array<KeyOutcome, Columns.size()> outcomes;
};

// Each row's outcomes in the order of the columns.
const Row Table[] = {
    {"Left", Key::Left, {Back, No, No, No, No, No, No, No, No, No}},
    {"Up", Key::Up, {Back, No, No, No, No, No, No, No, No, No}},
    {"Right", Key::Right, {On, No, No, No, No, No, No, No, No, No}},
    {"Down", Key::Down, {On, No, No, No, No, No, No, No, No, No}},
    {"keypad Left", Key::PadLeft, {Back, No, No, No, No, No, No, No, No, No}},
    {"keypad Up", Key::PadUp, {Back, No, No, No, No, No, No, No, No, No}},
    {"keypad Right", Key::PadRight, {On, No, No, No, No, No, No, No, No, No}},
    {"keypad Down", Key::PadDown, {On, No, No, No, No, No, No, No, No, No}},
    {"Tab", Key::Tab, {Tab, BackTab, No, No, No, No, No, No, No, No}},
    {"Enter", Key::Enter, {Press, No, No, No, No, No, No, No, No, No}},
    {"keypad Enter", Key::PadEnter, {Press, No, No, No, No, No, No, No, No, No}},
    {"F4", Key::F4, {No, No, No, Close, No, No, No, No, No, No}},
    {"another key", Key::Other, {No, No, No, No, No, No, No, No, No, No}},
};

TEST(Keys, EachKeyWithEachSetOfModifiersWalksPressesClosesOrIsNotTaken) {
    for (const Row &row : Table) {
        for (std::size_t column = 0; column < Columns.size(); ++column) {
            const Held &held = Columns[column];
            SCOPED_TRACE(std::string(row.name) + " with " + held.name);
            // The same column picks the modifiers and the outcome: Tab with column 1, Shift, must
            // give BackTab, and F4 with column 3, Alt, must give Close. A mismatch does not stop
            // the loop, so one run reports every wrong pair.
            EXPECT_EQ(OutcomeOf({row.key, held.shift, held.ctrl, held.alt, held.meta}),
                      row.outcomes[column]);
        }
    }
}

} // namespace
