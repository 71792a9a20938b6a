#include "platform/qt/form_window.h"

#include "platform/form.h"
#include "platform/qt/conversions.h"
#include "platform/qt/task_bar.h"
#include "platform/scaling.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QScrollArea>
#include <QVariant>
#include <QWindow>

namespace {

constexpr char FormProperty[] = "tyupalkaForm";

// The frame assumed until, or unless, the window system reports the real one.
constexpr QMargins ClassicFrame(4, 23, 4, 4);

// How long a hiding window waits for the compositor to activate the next one.
constexpr int HandOffPatience = 300;

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

// Qt's focus reports come to the application's peer, which reports them on.
std::unique_ptr<FormPeer> NewFormPeer(TForm &form, FocusSink &, const FormLook &look) {
    return std::make_unique<FormWindow>(form, look);
}

FormWindow::FormWindow(TForm &form, const FormLook &look)
    : form_(form), main_(look.Main), outerBounds_(look.OuterBounds.Left, look.OuterBounds.Top,
                                                  look.OuterBounds.Width, look.OuterBounds.Height),
      designedClient_(outerBounds_.size().shrunkBy(ClassicFrame)), client_(new QWidget(this)) {
    setWindowTitle(ToQString(look.Caption));
    setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(DecodeXpm(look.Icon)))));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(look.Color));
    setPalette(palette);
    setAutoFillBackground(true);
    ApplyFont(this, TFont());
    client_->setAutoFillBackground(true);
    move(outerBounds_.topLeft());
    SetClientSize(designedClient_);
    handOffTimeout_.setSingleShot(true);
    handOffTimeout_.setInterval(HandOffPatience);
    connect(&handOffTimeout_, &QTimer::timeout, this, &FormWindow::FinishHiding);
}

TForm *FormWindow::FormOf(const QWindow *window) {
    return window ? static_cast<TForm *>(window->property(FormProperty).value<void *>()) : nullptr;
}

// The main window alone stands for the program in the task bar. A window manager may give a new
// window without an entry no focus of its own (openbox does not), so the window asks for it.
void FormWindow::Show() {
    StopHandOff();
    awaitingFocus_ = true;
    if (!windowHandle()) {
        create();
        windowHandle()->setProperty(FormProperty, QVariant::fromValue<void *>(&form_));
    }
    if (!main_)
        LeaveOutOfTaskBar(this);
    show();
    if (!main_)
        activateWindow();
}

void FormWindow::Activate() {
    activateWindow();
}

// Qt asks Wayland for an activation with a token of the focused window, which hiding destroys:
// a window that holds the focus stays until the focus has gone to the one asked for, or a while.
void FormWindow::Hide() {
    if (!OnWayland() || QGuiApplication::focusWindow() != windowHandle()) {
        hide();
        return;
    }
    handOff_ = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window != windowHandle())
            FinishHiding();
    });
    handOffTimeout_.start();
}

void FormWindow::FinishHiding() {
    StopHandOff();
    hide();
}

void FormWindow::StopHandOff() {
    disconnect(handOff_);
    handOffTimeout_.stop();
}

bool FormWindow::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate ||
        event->type() == QEvent::Hide)
        awaitingFocus_ = false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        FitOuterSize();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// The window manager's frame is known only once it has framed the window; from then on the
// client is sized so that the frame's outer rectangle is the designed one.
void FormWindow::FitOuterSize() {
    if (fitted_ || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    fitted_ = true;
    SetClientSize(outerBounds_.size().shrunkBy(frame));
}

void FormWindow::SetClientSize(QSize size) {
    client_->resize(size.expandedTo(designedClient_));
    resize(size);
}

// The window is smaller than its client only when smaller than the designed client, which has
// no control in its last pixels: at a fractional scale the size asked for may come a pixel short.
void FormWindow::resizeEvent(QResizeEvent *event) {
    const int slack = DisplayScale::FromDevicePixelRatio(devicePixelRatioF()).IsWhole() ? 0 : 1;
    if (!scroller_ &&
        (width() + slack < designedClient_.width() || height() + slack < designedClient_.height()))
        MakeScrollable();
    if (scroller_)
        scroller_->resize(size());
    else
        client_->resize(size().expandedTo(designedClient_));
    QWidget::resizeEvent(event);
}

// Made only once the window is first smaller than its client, which most windows never are:
// the scrolling costs every window's start-up time and memory.
void FormWindow::MakeScrollable() {
    QWidget *focus = focusWidget();
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->viewport()->setAutoFillBackground(false);
    scroller_->setWidget(client_);
    scroller_->show();
    if (focus)
        focus->setFocus();
    // A control the keyboard reaches is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && client_->isAncestorOf(now))
            scroller_->ensureWidgetVisible(now, 0, 0);
    });
}

// Qt's own quit closes every window, not spontaneously, and must not be refused. Qt's Wayland
// platform, though, delivers the compositor's close as a non-spontaneous event too.
void FormWindow::closeEvent(QCloseEvent *event) {
    const bool byPlayer = event->spontaneous() || OnWayland();
    if (!byPlayer) {
        event->accept();
        return;
    }
    event->ignore();
    form_.Close();
}
