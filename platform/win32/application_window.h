#pragma once

#include <windows.h>

// The application's hidden window, which owns the windows of the forms but the main one; it is
// never shown.
HWND ApplicationWindow();
