#pragma once

#include <QString>

class QWidget;

// Tells screen readers what the layer's own kinds of control are: pictures and windows.
void InstallAccessibleRoles();
// Has a screen reader tell `text` for `window`, which shows nothing of it and keeps its focus.
void AnnounceFor(QWidget *window, const QString &text);
