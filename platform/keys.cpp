/*
 * Sorts a key press into an outcome by elimination: F4 goes first, being the one key taken with
 * Alt, and Tab goes before the Shift test, being the one key that Shift reverses instead of
 * cancelling.
 */
#include "platform/keys.h"

KeyOutcome OutcomeOf(const KeyPress &key) {
    if (key.Which == Key::F4)
        return key.Alt && !key.Ctrl && !key.Shift && !key.Meta ? KeyOutcome::Close
                                                               : KeyOutcome::NotTaken;
    if (key.Ctrl || key.Alt || key.Meta)
        return KeyOutcome::NotTaken;
    if (key.Which == Key::Tab)
        return key.Shift ? KeyOutcome::TabPrevious : KeyOutcome::TabNext;
    if (key.Shift)
        return KeyOutcome::NotTaken;
    // Keys held with a modifier have all left by now: Shift+Left ended as NotTaken above.
    switch (key.Which) {
    case Key::Left:
    case Key::Up:
    case Key::PadLeft:
    case Key::PadUp:
        return KeyOutcome::ArrowPrevious;
    case Key::Right:
    case Key::Down:
    case Key::PadRight:
    case Key::PadDown:
        return KeyOutcome::ArrowNext;
    case Key::Enter:
    case Key::PadEnter:
        return KeyOutcome::Press;
    default:
        return KeyOutcome::NotTaken;
    }
}
