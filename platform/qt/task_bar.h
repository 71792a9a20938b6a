#pragma once

class QWidget;

// Asks the desktop to give the window, about to be shown, no entry of its own in its task bar
// or pager, on X11, where the window manager reads that as the window maps; elsewhere it does
// nothing.
void LeaveOutOfTaskBar(QWidget *window);
// The same for the window just shown, on Wayland, where KWin takes it through KDE's shell for the
// window's surface; elsewhere, and where the compositor has no such shell, it does nothing.
void LeaveShownOutOfTaskBar(QWidget *window);
