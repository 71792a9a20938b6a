#include "platform/qt/accessible.h"

#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>

namespace {

// What a window last had told, as a notification: Orca 43 speaks one as it starts showing,
// wherever the focus is. It is no child of its window's in the tree, which lists the controls.
class Notice : public QObject {
  public:
    using QObject::QObject;
    QString text;
};

class AccessibleNotice : public QAccessibleObject {
  public:
    explicit AccessibleNotice(Notice *notice) : QAccessibleObject(notice) {}

    QAccessibleInterface *parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<Notice *>(object())->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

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
    if (auto *notice = dynamic_cast<Notice *>(object))
        return new AccessibleNotice(notice);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    QAccessible::installFactory(AccessibleControl);
}

void AnnounceFor(QWidget *window, const QString &text) {
    Notice *notice = nullptr;
    for (QObject *child : window->children()) {
        if (!notice)
            notice = dynamic_cast<Notice *>(child);
    }
    if (!notice)
        notice = new Notice(window);
    notice->text = text;
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
