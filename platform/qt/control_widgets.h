#pragma once

#include "platform/peer.h"
#include "platform/qt/sharp_picture.h"

#include <QLabel>
#include <QObject>
#include <QPushButton>

// The peer of a control that a widget of its own shows on its form's window. It hands the
// control the keys that the layer handles itself.
class WidgetPeer : public QObject, public ControlPeer {
  public:
    WidgetPeer(TControl &control, QWidget *widget, QPoint position);
    ~WidgetPeer() override;

    QWidget *Widget() const { return widget_; }

    void MoveTo(TPoint position) override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
    bool Focused() const override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TControl &control_;
    QWidget *widget_;
};

// A push button showing its glyph centred, with no caption.
class BitBtnWidget : public QPushButton {
  public:
    BitBtnWidget(Xpm glyph, QWidget *parent);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    std::shared_ptr<SharpPicture> glyph_;
};

// Sized to its text when first shown, not when made: a window never shown loads no font.
class LabelWidget : public QLabel {
  public:
    LabelWidget(const QString &caption, QWidget *parent);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    bool sized_ = false;
};

class PictureWidget : public QWidget {
  public:
    PictureWidget(Xpm picture, QWidget *parent);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    std::shared_ptr<SharpPicture> picture_;
};
