#pragma once

#include "platform/backend.h"

#include <QTimer>
#include <QWidget>

class QScrollArea;
class TForm;

// A form's top-level window. Its outer rectangle, frame included, is the designed one, moved
// and, if need be, made smaller to stand within its screen's work area. The controls stand on a
// client of the designed size, which scrolls when the window is smaller.
class FormWindow : public QWidget, public FormPeer {
  public:
    FormWindow(TForm &form, const FormLook &look);

    // The form of one of the program's windows; null for any other window, or none.
    static TForm *FormOf(const QWindow *window);
    // The controls' parent.
    QWidget *Client() const { return client_; }
    // Shown and not yet told by the window system whether it has the focus: a window system
    // shows a new window a moment before it hands it the focus.
    bool AwaitsFocus() const { return awaitingFocus_; }

    void Show() override;
    void Activate() override;
    void Hide() override;
    void Withdraw() override;
    void ComeBack() override;
    void Announce(const std::string &text) override;

  protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void Map();
    void StateChanged();
    void FitOuterSize();
    void SetClientSize(QMargins frame);
    void ScrollIfSmaller();
    void MakeScrollable();
    void FinishHiding();
    void StopHandOff();

    TForm &form_;
    const bool main_;
    QRect outerBounds_;
    QRect placed_;
    QWidget *client_ = nullptr;
    QScrollArea *scroller_ = nullptr;
    bool fitted_ = false;
    QMetaObject::Connection handOff_;
    QTimer handOffTimeout_;
    QTimer settling_;
    QTimer comingBack_;
    bool awaitingFocus_ = false;
    bool minimised_ = false;
};
