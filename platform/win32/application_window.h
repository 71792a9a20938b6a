#pragma once

#include <windows.h>

class TForm;

// The application's hidden window, which owns each form's window as it is made, the main one until
// it is first activated; it is never shown.
HWND ApplicationWindow();
// Reports to the application that the focus entered one of its forms, or left the program.
void ReportFocus(TForm *form);
// Hands the layer the key a message brings, if it is a key pressed on one of the controls;
// true when the layer took it, and the message is not to be dispatched.
bool HandledKey(const MSG &message);
