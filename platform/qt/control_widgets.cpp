/*
 * Builds the Qt widgets for buttons, panels, labels and pictures, and ties each to its control
 * through a WidgetPeer. The functions that make peers create a widget inside the form window's
 * client area, set its place and look, then hand it to the peer, which owns it from there. Moves,
 * visibility and focus requests go from peer to widget; focus arrivals and key presses come back
 * through the peer's event filter, before the widget sees them, and button clicks through a
 * signal. Buttons and pictures paint themselves, sharing one test for the focus cue.
 */
#include "platform/qt/control_widgets.h"

#include "platform/component.h"
#include "platform/qt/conversions.h"
#include "platform/qt/form_window.h"
#include "platform/scaling.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <optional>

namespace {

QWidget *ClientOf(FormPeer &window) {
    // The cast is unchecked, so the window passed in must be a FormWindow.
    return static_cast<FormWindow &>(window).Client();
}

QRect ToQRect(TRect bounds) {
    return {bounds.Left, bounds.Top, bounds.Width, bounds.Height};
}

// Qt reports Shift+Tab as Backtab, and the keypad's keys with a modifier of their own.
KeyPress KeyPressOf(const QKeyEvent &press) {
    const Qt::KeyboardModifiers modifiers = press.modifiers();
    const bool keypad = modifiers & Qt::KeypadModifier;
    KeyPress key;
    // Backtab counts as Shift even without the modifier, so that OutcomeOf yields TabPrevious for
    // it.
    key.Shift = modifiers & Qt::ShiftModifier || press.key() == Qt::Key_Backtab;
    key.Ctrl = modifiers & Qt::ControlModifier;
    key.Alt = modifiers & Qt::AltModifier;
    key.Meta = modifiers & Qt::MetaModifier;
    switch (press.key()) {
    case Qt::Key_Left:
        key.Which = keypad ? Key::PadLeft : Key::Left;
        break;
    case Qt::Key_Right:
        key.Which = keypad ? Key::PadRight : Key::Right;
        break;
    case Qt::Key_Up:
        key.Which = keypad ? Key::PadUp : Key::Up;
        break;
    case Qt::Key_Down:
        key.Which = keypad ? Key::PadDown : Key::Down;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        key.Which = Key::Tab;
        break;
    // Qt names the main key Return and the keypad's Enter.
    case Qt::Key_Return:
        key.Which = Key::Enter;
        break;
    case Qt::Key_Enter:
        key.Which = Key::PadEnter;
        break;
    case Qt::Key_F4:
        key.Which = Key::F4;
        break;
    default:
        // Which stays Key::Other, which OutcomeOf never takes.
        break;
    }
    return key;
}

// Every other pixel of the rectangle's edge in the dot colour and, given a gap colour, the pixels
// between in that one, as the classic focus rectangle.
void DrawDottedFrame(QPainter &painter, QRect frame, QColor dot, std::optional<QColor> gap) {
    const auto pixel = [&](int x, int y) {
        // Parity of x + y keeps the dots alternating round the corners: (4, 4) gets a dot, (5, 4)
        // and (4, 5) are gaps.
        if ((x + y) % 2 == 0)
            painter.fillRect(x, y, 1, 1, dot);
        else if (gap)
            painter.fillRect(x, y, 1, 1, *gap);
    };
    for (int x = frame.left(); x <= frame.right(); ++x) {
        pixel(x, frame.top());
        pixel(x, frame.bottom());
    }
    // The corners are painted already, so the sides run strictly between them: with top 0 and
    // bottom 4, rows 1 to 3.
    for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
        pixel(frame.left(), y);
        pixel(frame.right(), y);
    }
}

// Whether the widget shows the focus cue: while it has the focus, and in the first frames of its
// window, which the window system paints before it hands over the focus the window was shown with.
bool ShowsFocus(const QWidget *widget) {
    const auto *window = static_cast<const FormWindow *>(widget->window());
    // hasFocus() is false while the window is inactive, but focusWidget() already names the child
    // that will receive the focus.
    return widget->hasFocus() || (window->focusWidget() == widget && window->AwaitsFocus());
}

} // namespace

// The peer keeps a reference to the control, which must therefore outlive it.
WidgetPeer::WidgetPeer(TControl &control, QWidget *widget) : control_(control), widget_(widget) {
    widget->setAccessibleName(ToQString(control.AccessibleName()));
    widget->installEventFilter(this);
}

WidgetPeer::~WidgetPeer() {
    // Deleting a child widget also takes it out of its parent's list, so the client area does not
    // delete it again.
    delete widget_;
}

void WidgetPeer::MoveTo(TPoint position) {
    widget_->move(position.X, position.Y);
}

void WidgetPeer::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

void WidgetPeer::SetFocus() {
    // In a window that is not active, Qt remembers the widget and focuses it on activation. The
    // call also works on a panel, whose NoFocus policy bars only clicks and Qt's own Tab.
    widget_->setFocus(Qt::TabFocusReason);
}

void WidgetPeer::SetDescription(const std::string &description) {
    widget_->setAccessibleDescription(ToQString(description));
}

// Alt+F4 reaches the layer too, which closes the window as on the classic desktop, when the
// window manager lets the key through to the program.
bool WidgetPeer::eventFilter(QObject *, QEvent *event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        control_.Focused();
        // The widget must still get the event for its own focus handling, so it is only noted
        // here.
        return false;
    case QEvent::KeyPress:
        // True stops the event, so a Tab the layer has taken does not also set off Qt's own focus
        // move.
        return control_.KeyDown(KeyPressOf(*static_cast<QKeyEvent *>(event)));
    default:
        return false;
    }
}

std::unique_ptr<ControlPeer> NewButtonPeer(TControl &button, FormPeer &window, TRect bounds,
                                           const std::string &caption, const RgbaImage *glyph) {
    auto *widget = new ButtonWidget(ToQString(caption), glyph, ClientOf(window));
    widget->setGeometry(ToQRect(bounds));
    // The connection ends with the widget, which the peer deletes, so the captured control needs
    // to live only as long as its peer.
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
    // A plain child widget paints no background by default; without this the panel's colour would
    // not show.
    widget->setAutoFillBackground(true);
    return std::make_unique<WidgetPeer>(panel, widget);
}

std::unique_ptr<ControlPeer> NewLabelPeer(TControl &label, FormPeer &window, TPoint position,
                                          const std::string &caption, const TFont &font) {
    auto *widget = new LabelWidget(ToQString(caption), ClientOf(window));
    widget->move(position.X, position.Y);
    // The font comes after construction, so the label's size is left to its first showEvent.
    ApplyFont(widget, font);
    return std::make_unique<WidgetPeer>(label, widget);
}

std::unique_ptr<ControlPeer> NewPicturePeer(TControl &picture, FormPeer &window, TRect bounds,
                                            const RgbaImage &image) {
    auto *widget = new PictureWidget(image, ClientOf(window));
    widget->setGeometry(ToQRect(bounds));
    return std::make_unique<WidgetPeer>(picture, widget);
}

ButtonWidget::ButtonWidget(const QString &caption, const RgbaImage *glyph, QWidget *parent)
    : QPushButton(caption, parent), glyph_(glyph ? SharedPicture(*glyph) : nullptr) {}

void ButtonWidget::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style is kept from drawing a focus mark of its own beside the dotted frame below.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    painter.drawControl(QStyle::CE_PushButton, option);
    if (glyph_) {
        const DisplayScale scale = DisplayScale::FromDevicePixelRatio(devicePixelRatioF());
        const TRect face = DeviceRect(*this, rect());
        const int width = scale.Scaled(glyph_->Size().width());
        const int height = scale.Scaled(glyph_->Size().height());
        // A pressed button's glyph moves right and down by one scaled pixel.
        const int shift = isDown() ? scale.Scaled(1) : 0;
        glyph_->Draw(painter, *this,
                     {face.Left + (face.Width - width) / 2 + shift,
                      face.Top + (face.Height - height) / 2 + shift, width, height});
    }
    // On a 75 by 25 button the frame runs from (4, 4) to (70, 20); with no gap colour the button's
    // face shows between the dots.
    if (ShowsFocus(this))
        DrawDottedFrame(painter, rect().adjusted(4, 4, -4, -4), Qt::black, std::nullopt);
}

LabelWidget::LabelWidget(const QString &caption, QWidget *parent) : QLabel(caption, parent) {}

void LabelWidget::showEvent(QShowEvent *event) {
    // Only the first show fits the label to its text; hiding and showing it again keeps the size.
    if (!sized_) {
        sized_ = true;
        adjustSize();
    }
    QLabel::showEvent(event);
}

PictureWidget::PictureWidget(const RgbaImage &picture, QWidget *parent)
    : QWidget(parent), picture_(SharedPicture(picture)) {
    // StrongFocus accepts both clicks and Tab.
    setFocusPolicy(Qt::StrongFocus);
    // Not Qt::WA_OpaquePaintEvent: Qt would move an opaque child by copying its old pixels,
    // which may not be painted yet when several pieces move at once, and leave ghosts.
}

void PictureWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The picture covers the whole widget, so the focus frame has to come after it.
    picture_->Draw(painter, *this, DeviceRect(*this, rect()));
    if (ShowsFocus(this))
        DrawDottedFrame(painter, rect(), Qt::black, Qt::white);
}
