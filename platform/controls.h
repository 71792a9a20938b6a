#pragma once

#include "platform/color.h"
#include "platform/font.h"
#include "platform/picture.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// A push button showing a glyph centred, the glyph's bottom-left colour transparent.
class TBitBtn : public QPushButton {
  public:
    TBitBtn(QWidget *owner, const QRect &bounds, Xpm glyph, const QString &accessibleName);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    std::shared_ptr<SharpPicture> glyph_;
};

class TButton : public QPushButton {
  public:
    TButton(QWidget *owner, const QRect &bounds, const QString &caption);
};

// A coloured area without caption; never a tab stop, though the arrow keys reach it.
class TPanel : public QWidget {
  public:
    TPanel(QWidget *owner, const QRect &bounds, TColor color, const QString &accessibleName);
};

// Text on the form's background, sized to itself.
class TLabel : public QLabel {
  public:
    TLabel(QWidget *owner, QPoint position, const QString &caption, const TFont &font);
};

// A borderless picture: a tab stop that a click focuses, showing a dotted focus rectangle.
class TOleContainer : public QWidget {
  public:
    TOleContainer(QWidget *owner, const QRect &bounds, Xpm picture, const QString &accessibleName);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    std::shared_ptr<SharpPicture> picture_;
};
