#pragma once

#include <string>
#include <vector>

// A backend without a window system: each peer only writes down what the layer tells it, one
// line a call, e.g. "Activate Инфушка", "Hide Правила", "Quit".
std::vector<std::string> &BackendCalls();

// When set, a form's peer reports the focus entering its window from inside Show, as a window
// system that activates a window while showing it does (Win32).
bool &FocusOnShow();
