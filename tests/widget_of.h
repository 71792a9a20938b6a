#pragma once

class QWidget;
class TControl;
class TForm;

// The widget that shows a component in the Qt backend.
QWidget *WidgetOf(const TControl &control);
QWidget *WidgetOf(const TForm &form);
