#pragma once

// A key as the window system reports it, with the modifiers held. The keypad's arrows and Enter
// are told apart where the platform tells them apart.
enum class Key {
    Left,
    Right,
    Up,
    Down,
    PadLeft,
    PadRight,
    PadUp,
    PadDown,
    Tab,
    Enter,
    PadEnter,
    F4,
    Other
};

struct KeyPress {
    Key Which = Key::Other;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Meta = false;
};

// What a key pressed on a control does, as on the classic desktop: the arrow keys walk all the
// form's controls but labels, Tab only the tab stops, Shift+Tab back; Enter presses a button;
// Alt+F4 closes the window. Held with Ctrl, Alt or the Meta key (but F4 with Alt alone), or with
// Shift (but Tab), a key is not taken: it is the window system's.
enum class KeyOutcome { NotTaken, ArrowNext, ArrowPrevious, TabNext, TabPrevious, Press, Close };

KeyOutcome OutcomeOf(const KeyPress &key);
