#pragma once

#include <windows.h>

// The application's hidden window, which owns each form's window as it is made, the main one until
// it is first activated; it is never shown.
HWND ApplicationWindow();
