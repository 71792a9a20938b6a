#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Puts a control at its designed place with its accessible name and the form's keyboard:
// the arrow keys walk the form's controls in tab order, Enter presses a focused button.
void PlaceControl(QWidget *control, const QRect &bounds, const QString &accessibleName);
