#pragma once

#include "platform/backend.h"
#include "platform/qt/sharp_picture.h"

#include <QLabel>
#include <QObject>
#include <QPushButton>

// The peer of a control that a widget of its own shows on its form's window. It hands the
// control the keys that the layer handles itself.
class WidgetPeer : public QObject, public ControlPeer {
  public:
    WidgetPeer(TControl &control, QWidget *widget);
    ~WidgetPeer() override;

    QWidget *Widget() const { return widget_; }

    void MoveTo(TPoint position) override;
    void SetVisible(bool visible) override;
    void SetFocus() override;
    void SetDescription(const std::string &description) override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TControl &control_;
    QWidget *widget_;
};

// A push button showing its caption, or its glyph centred. While it has the focus, however the
// focus came, it shows the classic dotted rectangle inside its face instead of the style's cue,
// which Fusion draws faintly and only after a key was pressed in the window.
class ButtonWidget : public QPushButton {
  public:
    ButtonWidget(const QString &caption, const RgbaImage *glyph, QWidget *parent);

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

// While it has the focus, a dotted rectangle of light and dark dots runs round its edge, so that
// it shows on any picture.
class PictureWidget : public QWidget {
  public:
    PictureWidget(const RgbaImage &picture, QWidget *parent);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    std::shared_ptr<SharpPicture> picture_;
};
