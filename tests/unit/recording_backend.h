#pragma once

#include "platform/component.h"
#include "platform/geometry.h"
#include "platform/keys.h"

#include <string>
#include <vector>

// A backend without a window system: each peer only writes down what the layer tells it, one
// line a call, e.g. "Activate Инфушка", "Hide Правила", "Quit".
std::vector<std::string> &BackendCalls();

// When set, a form's peer reports the focus entering its window from inside Show, as a window
// system that activates a window while showing it does (Win32).
bool &FocusOnShow();

// What a player would see of a control, as its peer was last told. A label is given no size:
// it sizes itself to its text, which nothing measures here.
struct SeenControl {
    TRect Bounds;
    bool Visible = true;
    // What a screen reader says of it beside its name.
    std::string Description;
};
const SeenControl &SeenOf(const TControl &control);

struct SeenForm {
    TRect OuterBounds;
    bool Shown = false;
    // The control the window's focus was last put on.
    TControl *Focus = nullptr;
    // What a screen reader was told for the window, in order.
    std::vector<std::string> Announced;
};
const SeenForm &SeenOf(const TForm &form);

// What the window system tells the peers, passed on as a backend passes it.
void ReportClick(TControl &control);
void ReportKey(const TForm &form, const KeyPress &key);
void ReportFocusEntered(const TForm &form);
