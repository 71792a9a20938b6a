/*
 * Builds the Qt widgets that make up a form. The constructors of the buttons, panel and picture go
 * through PlaceControl for place, name and keys, while the label skips it and sizes itself. The
 * bitmap button and the picture hold a SharpPicture and ask it at each paint for the pixmap that
 * suits the current device pixel ratio.
 */
#include "platform/controls.h"

#include "platform/control.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

TBitBtn::TBitBtn(QWidget *owner, const QRect &bounds, Xpm glyph, const QString &accessibleName)
    : QPushButton(owner), glyph_(SharedPicture(glyph, true)) {
    PlaceControl(this, bounds, accessibleName);
}

void TBitBtn::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The button has no text, so the style draws just its face and the glyph goes on top.
    painter.drawControl(QStyle::CE_PushButton, option);
    // Centres in logical pixels: a 16-pixel glyph on a 75-pixel button starts at (75 - 16) / 2 =
    // 29.
    QPoint origin((width() - glyph_->Size().width()) / 2, (height() - glyph_->Size().height()) / 2);
    if (isDown())
        origin += QPoint(1, 1);
    painter.drawPixmap(origin, glyph_->At(devicePixelRatioF()));
}

TButton::TButton(QWidget *owner, const QRect &bounds, const QString &caption)
    : QPushButton(caption, owner) {
    PlaceControl(this, bounds, caption);
}

TPanel::TPanel(QWidget *owner, const QRect &bounds, TColor color, const QString &accessibleName)
    : QWidget(owner) {
    PlaceControl(this, bounds, accessibleName);
    // NoFocus keeps Tab and clicks away, yet an explicit setFocus, as the arrow keys use, still
    // works.
    setFocusPolicy(Qt::NoFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color.ToQColor());
    setPalette(palette);
    // Without this a plain child widget would not paint the palette's Window colour.
    setAutoFillBackground(true);
}

TLabel::TLabel(QWidget *owner, QPoint position, const QString &caption, const TFont &font)
    : QLabel(caption, owner) {
    // The font must be set before adjustSize, which measures the text with it.
    ApplyFont(this, font);
    move(position);
    adjustSize();
}

TOleContainer::TOleContainer(QWidget *owner, const QRect &bounds, Xpm picture,
                             const QString &accessibleName)
    : QWidget(owner), picture_(SharedPicture(picture, false)) {
    PlaceControl(this, bounds, accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    // Not Qt::WA_OpaquePaintEvent: Qt would move an opaque child by copying its old pixels,
    // which may not be painted yet when several pieces move at once, and leave ghosts.
}

void TOleContainer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawPixmap(rect(), picture_->At(devicePixelRatioF()));
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        // An outline covers one pixel more than its rectangle's size, so without the -1 the right
        // and bottom edges would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TOleContainer::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    update();
}

void TOleContainer::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}
