#pragma once

class QWidget;

// Asks the desktop to give the window, about to be shown, no entry of its own in its task bar
// or pager. Only X11 has a way to ask; elsewhere it does nothing.
void LeaveOutOfTaskBar(QWidget *window);
