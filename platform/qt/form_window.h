#pragma once

#include "platform/peer.h"

#include <QTimer>
#include <QWidget>

class TForm;

// A form's top-level window. Its outer rectangle, frame included, is the designed one.
class FormWindow : public QWidget, public FormPeer {
  public:
    FormWindow(TForm &form, const std::string &caption, TRect outerBounds, TColor color, Xpm icon);

    TForm &Form() const { return form_; }

    void Show() override;
    void Hide(FormPeer *next) override;

  protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void FitOuterSize();
    void FinishHiding();
    void StopHandOff();

    TForm &form_;
    QRect outerBounds_;
    bool fitted_ = false;
    QMetaObject::Connection handOff_;
    QTimer handOffTimeout_;
};
