/*
 * Gives Qt's accessibility layer the role of the two widget types it could not tell by itself,
 * through a factory that has to be installed once.
 */
#include "platform/accessible.h"

#include "platform/controls.h"
#include "platform/form.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *AccessibleControl(const QString &, QObject *object) {
    if (auto *picture = dynamic_cast<TOleContainer *>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto *form = dynamic_cast<TForm *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    QAccessible::installFactory(AccessibleControl);
}
