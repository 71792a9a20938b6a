/*
 * Casts a component's peer to its Qt type without a check, so it holds only under the Qt backend;
 * a form's peer is itself the widget.
 */
#include "widget_of.h"

#include "platform/backend.h"
#include "platform/form.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"

QWidget *WidgetOf(const TControl &control) {
    return static_cast<WidgetPeer &>(PeerOf(control)).Widget();
}

QWidget *WidgetOf(const TForm &form) {
    return &static_cast<FormWindow &>(PeerOf(form));
}
