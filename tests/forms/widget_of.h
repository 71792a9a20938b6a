#pragma once

class QWidget;
class TControl;
class TForm;

// For tests of the Qt backend only: the widget that shows a component.
QWidget *WidgetOf(const TControl &control);
QWidget *WidgetOf(const TForm &form);
