#pragma once

#include <windows.h>

// The application's hidden window, which owns the forms' windows; it is never shown.
HWND ApplicationWindow();
