/*
 * Gives a Qt widget its geometry, its accessible name and the form's keyboard handling.
 * PlaceControl installs one shared event filter on the widget, so a key press reaches ControlKeys
 * before the widget itself. The filter then either walks Qt's focus chain to another direct child
 * of the window or clicks the focused button; other keys go on to the widget.
 */
#include "platform/control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace {

// Labels are drawn text, never focused; every other visible control takes part, tab stop or not.
bool TakesArrowFocus(const QWidget *widget, const QWidget *form) {
    return widget->parentWidget() == form && !qobject_cast<const QLabel *>(widget) &&
           widget->isVisibleTo(form) && widget->isEnabled();
}

void MoveFocusInTabOrder(QWidget *from, bool forward) {
    QWidget *form = from->window();
    QWidget *widget = from;
    // The focus chain is a ring that also holds labels and widgets nested deeper, hence the test
    // at each step. Coming back to the start ends the loop when nothing else qualifies.
    do {
        widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
    } while (widget != from && !TakesArrowFocus(widget, form));
    widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

class ControlKeys : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad arrows and Enter carry KeypadModifier, so it is ignored here; Shift+Right, for
        // instance, is left to the widget.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            MoveFocusInTabOrder(control, true);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            MoveFocusInTabOrder(control, false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto *button = qobject_cast<QAbstractButton *>(control)) {
                button->click();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

} // namespace

void PlaceControl(QWidget *control, const QRect &bounds, const QString &accessibleName) {
    // One filter can serve all controls because it keeps no state. It is created on the first call
    // with qApp as parent, so the QApplication must exist by then.
    static ControlKeys *const keys = new ControlKeys(qApp);
    control->setGeometry(bounds);
    control->setAccessibleName(accessibleName);
    control->installEventFilter(keys);
}
