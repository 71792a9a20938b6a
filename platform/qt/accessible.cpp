/*
 * Supplies Qt's accessibility with interfaces for picture widgets and form windows. Once
 * installed, the factory is asked for an object's interface, and a form then answers questions
 * about its children from its client widget.
 */
#include "platform/qt/accessible.h"

#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"

#include <QAccessibleWidget>

namespace {

// A window whose children are its form's controls, as the player sees them, not the scrolling
// that holds them.
class AccessibleForm : public QAccessibleWidget {
  public:
    explicit AccessibleForm(FormWindow *form) : QAccessibleWidget(form, QAccessible::Window) {}

    int childCount() const override { return int(Controls().size()); }
    QAccessibleInterface *child(int index) const override {
        // An index out of range yields a null object here, and so a null interface.
        return QAccessible::queryAccessibleInterface(Controls().value(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return int(Controls().indexOf(child->object()));
    }

  private:
    // Count, lookup and index all read this one list, so their numbering agrees.
    QObjectList Controls() const {
        return static_cast<FormWindow *>(widget())->Client()->children();
    }
};

QAccessibleInterface *AccessibleControl(const QString &, QObject *object) {
    if (auto *picture = dynamic_cast<PictureWidget *>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto *form = dynamic_cast<FormWindow *>(object))
        return new AccessibleForm(form);
    // Null lets Qt try its other factories, so buttons and labels keep Qt's own interfaces.
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    QAccessible::installFactory(AccessibleControl);
}
