/*
 * Puts the layer's controls on screen as Qt widgets. Each factory function creates a widget inside
 * the form window's client widget and wraps it in a WidgetPeer, which owns it. Calls from the
 * control go through the peer to the widget; key presses come back through the peer's event filter
 * to the control or its form, and button clicks through Qt's clicked signal. The button and
 * picture widgets paint themselves and share one rule for when the focus cue shows.
 */
#include "platform/qt/control_widgets.h"

#include "platform/component.h"
#include "platform/form.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form_window.h"
#include "platform/scaling.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <optional>

namespace {

// The cast is unchecked: the peer passed in must be a FormWindow.
QWidget *ClientOf(FormPeer &window) {
    return static_cast<FormWindow &>(window).Client();
}

QRect ToQRect(TRect bounds) {
    return {bounds.Left, bounds.Top, bounds.Width, bounds.Height};
}

std::optional<FocusKey> FocusKeyOf(const QKeyEvent &key) {
    // Tested before the modifiers, because Shift+Tab arrives as Key_Backtab with Shift still set
    // and the next check would reject it.
    if (key.key() == Qt::Key_Backtab)
        return FocusKey::BackTab;
    if (key.modifiers() & ~Qt::KeypadModifier)
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Left:
        return FocusKey::Left;
    case Qt::Key_Right:
        return FocusKey::Right;
    case Qt::Key_Up:
        return FocusKey::Up;
    case Qt::Key_Down:
        return FocusKey::Down;
    case Qt::Key_Tab:
        return FocusKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return FocusKey::Enter;
    default:
        return std::nullopt;
    }
}

// Every other pixel of the rectangle's edge in the dot colour and, given a gap colour, the pixels
// between in that one, as the classic focus rectangle.
void DrawDottedFrame(QPainter &painter, QRect frame, QColor dot, std::optional<QColor> gap) {
    // The parity comes from the coordinates, not from the distance along an edge, so the pattern
    // runs on round the corners: (0,0) and (1,1) are dots, (1,0) and (0,1) gaps. Without a gap
    // colour the pixels between keep what was painted beneath.
    const auto pixel = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            painter.fillRect(x, y, 1, 1, dot);
        else if (gap)
            painter.fillRect(x, y, 1, 1, *gap);
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        pixel(x, frame.top());
        pixel(x, frame.bottom());
    }
    // The corners are left out, as the horizontal edges have drawn them.
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        pixel(frame.left(), y);
        pixel(frame.right(), y);
    }
}

// Whether the widget shows the focus cue: while it has the focus, and in the first frames of its
// window, which the window system paints before it hands over the focus the window was shown with.
bool ShowsFocus(const QWidget *widget) {
    // The window's focusWidget names the child chosen for the focus even while hasFocus is still
    // false, which is what lets the first frames show the cue. The cast requires the widget to sit
    // in a FormWindow.
    const auto *window = static_cast<const FormWindow *>(widget->window());
    return widget->hasFocus() || (window->focusWidget() == widget && window->AwaitsFocus());
}

} // namespace

WidgetPeer::WidgetPeer(TControl &control, QWidget *widget) : control_(control), widget_(widget) {
    widget->setAccessibleName(ToQString(control.AccessibleName()));
    widget->installEventFilter(this);
}

WidgetPeer::~WidgetPeer() {
    // Deleting the widget also removes it from its parent's children, so the client widget will
    // not delete it a second time.
    delete widget_;
}

void WidgetPeer::MoveTo(TPoint position) {
    widget_->move(position.X, position.Y);
}

void WidgetPeer::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

void WidgetPeer::SetFocus() {
    // In a window that is not active yet, Qt remembers the widget and gives it the focus on
    // activation. TForm::Show chooses its first tab stop before the window is shown.
    widget_->setFocus(Qt::TabFocusReason);
}

// Alt+F4 closes the window, as on the classic desktop, also when the window manager lets the key
// through to the program.
bool WidgetPeer::eventFilter(QObject *, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto &press = *static_cast<QKeyEvent *>(event);
    // Checked ahead of FocusKeyOf, which turns away keys pressed with Alt.
    if (press.key() == Qt::Key_F4 && press.modifiers() == Qt::AltModifier) {
        control_.Owner().Close();
        return true;
    }
    const std::optional<FocusKey> key = FocusKeyOf(press);
    if (key)
        control_.KeyDown(*key);
    // True stops the event here, so Qt's own Tab and arrow handling does not move the focus a
    // second time. Other keys, such as Space on a button, go on to the widget.
    return key.has_value();
}

std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, FormPeer &window, TRect bounds,
                                           const std::string &caption, const RgbaImage *glyph) {
    auto *widget = new ButtonWidget(ToQString(caption), glyph, ClientOf(window));
    widget->setGeometry(ToQRect(bounds));
    // The lambda holds a reference to the control, so the widget must not outlive it; the peer's
    // destructor deletes the widget and ends the connection.
    QObject::connect(widget, &QPushButton::clicked, [&button] { button.Click(); });
    return std::make_unique<WidgetPeer>(button, widget);
}

std::unique_ptr<ControlPeer> NewPanelPeer(TControl &panel, FormPeer &window, TRect bounds,
                                          TColor color) {
    auto *widget = new QWidget(ClientOf(window));
    widget->setGeometry(ToQRect(bounds));
    widget->setFocusPolicy(Qt::NoFocus);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    widget->setPalette(palette);
    // A plain child widget paints the Window colour set above just when this is on.
    widget->setAutoFillBackground(true);
    return std::make_unique<WidgetPeer>(panel, widget);
}

std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, FormPeer &window, TPoint position,
                                          const std::string &caption, const TFont &font) {
    auto *widget = new LabelWidget(ToQString(caption), ClientOf(window));
    widget->move(position.X, position.Y);
    // The font is applied after construction, so the label is not sized here but when it is first
    // shown.
    ApplyFont(widget, font);
    return std::make_unique<WidgetPeer>(label, widget);
}

std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, FormPeer &window, TRect bounds,
                                            const RgbaImage &image) {
    auto *widget = new PictureWidget(image, ClientOf(window));
    widget->setGeometry(ToQRect(bounds));
    return std::make_unique<WidgetPeer>(picture, widget);
}

// A null glyph leaves glyph_ empty, and the button then shows its caption alone.
ButtonWidget::ButtonWidget(const QString &caption, const RgbaImage *glyph, QWidget *parent)
    : QPushButton(caption, parent), glyph_(glyph ? SharedPicture(*glyph) : nullptr) {}

void ButtonWidget::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Takes the style's own focus mark away, leaving the dotted frame below as the single cue,
    // under the control of ShowsFocus.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    painter.drawControl(QStyle::CE_PushButton, option);
    if (glyph_) {
        const DisplayScale scale = DisplayScale::FromDevicePixelRatio(devicePixelRatioF());
        // The glyph is centred in device pixels so that it starts on a whole one even at a
        // fractional ratio. On a face 150 device pixels wide, a glyph scaled to 32 starts (150 -
        // 32) / 2 = 59 from the left, plus the shift while the button is down.
        const TRect face = DeviceRect(*this, rect());
        const int width = scale.Scaled(glyph_->Size().width());
        const int height = scale.Scaled(glyph_->Size().height());
        const int shift = isDown() ? scale.Scaled(1) : 0;
        glyph_->Draw(painter, *this,
                     {face.Left + (face.Width - width) / 2 + shift,
                      face.Top + (face.Height - height) / 2 + shift, width, height});
    }
    if (ShowsFocus(this))
        DrawDottedFrame(painter, rect().adjusted(4, 4, -4, -4), Qt::black, std::nullopt);
}

LabelWidget::LabelWidget(const QString &caption, QWidget *parent) : QLabel(caption, parent) {}

void LabelWidget::showEvent(QShowEvent *event) {
    // Sizing waits for the first show, when the font from NewLabelPeer is in place. The flag keeps
    // later shows from measuring again.
    if (!sized_) {
        sized_ = true;
        adjustSize();
    }
    QLabel::showEvent(event);
}

PictureWidget::PictureWidget(const RgbaImage &picture, QWidget *parent)
    : QWidget(parent), picture_(SharedPicture(picture)) {
    // StrongFocus accepts the focus from both Tab and a click.
    setFocusPolicy(Qt::StrongFocus);
    // Not Qt::WA_OpaquePaintEvent: Qt would move an opaque child by copying its old pixels,
    // which may not be painted yet when several pieces move at once, and leave ghosts.
}

void PictureWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The picture goes first, since the focus frame lies over its outermost pixels. Black and
    // white alternate there, so the frame stands out on dark and light images alike.
    picture_->Draw(painter, *this, DeviceRect(*this, rect()));
    if (ShowsFocus(this))
        DrawDottedFrame(painter, rect(), Qt::black, Qt::white);
}
