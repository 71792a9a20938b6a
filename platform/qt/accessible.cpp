#include "platform/qt/accessible.h"

#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *AccessibleControl(const QString &, QObject *object) {
    if (auto *picture = dynamic_cast<PictureWidget *>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto *form = dynamic_cast<FormWindow *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    QAccessible::installFactory(AccessibleControl);
}
