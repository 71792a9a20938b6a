#pragma once

#include "platform/color.h"
#include "platform/controls.h"

#include <QWidget>

#include <functional>

// A top-level window at its designed outer rectangle. The first form created is the program's
// main window: closing it ends the program; closing any other form only hides it.
class TForm : public QWidget {
  public:
    TForm(const QString &caption, const QRect &outerBounds, TColor color, Xpm icon);
    ~TForm() override;

    // Raised when the focus enters this form from another of the program's forms, or none.
    std::function<void()> OnActivate;

    // Raises OnActivate without moving the focus.
    void Activate();

    void setVisible(bool visible) override;

  protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void FitOuterSize();
    void FocusFirstTabStop();

    QRect outerBounds_;
    bool fitted_ = false;
};
