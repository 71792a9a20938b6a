#include "platform/qt/form_window.h"

#include "platform/form.h"
#include "platform/qt/accessible.h"
#include "platform/qt/conversions.h"
#include "platform/qt/task_bar.h"
#include "platform/qt/wayland_activation.h"
#include "platform/qt/window_system.h"
#include "platform/qt/xcb.h"
#include "platform/scaling.h"
#include "platform/work_area.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVariant>
#include <QWindow>

#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr char FormProperty[] = "tyupalkaForm";

// The frame assumed until, or unless, the window system reports the real one.
constexpr QMargins ClassicFrame(4, 23, 4, 4);

// How long a window given a new size may still be reported at its former one.
constexpr int SettlePatience = 300;

// How long the window manager may still hand the focus about as the windows come back with the
// main one: KWin gives each the focus as it is shown again.
constexpr int ComeBackPatience = 300;

// How long a hiding window waits for the window system to activate the next one, and then, on
// X11, how long it stays while the window manager settles that activation.
constexpr int HandOffPatience = 300;
constexpr int HandedOffPatience = 100;

// The frame the X window manager drew around the window, from X's window tree: the client's
// ancestor that is a child of the root, in Qt's pixels, rounded up so that at a fractional scale
// the window keeps within its placed rectangle. Null elsewhere and while not framed.
QMargins DrawnXFrame(const QWidget *window) {
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = XConnection();
    if (!connection)
        return {};
    const auto tree = FromXcb<decltype(xcb_query_tree)>("xcb_query_tree");
    const auto treeReply = FromXcb<decltype(xcb_query_tree_reply)>("xcb_query_tree_reply");
    const auto geometry = FromXcb<decltype(xcb_get_geometry)>("xcb_get_geometry");
    const auto geometryReply = FromXcb<decltype(xcb_get_geometry_reply)>("xcb_get_geometry_reply");
    const auto translate =
        FromXcb<decltype(xcb_translate_coordinates)>("xcb_translate_coordinates");
    const auto translateReply =
        FromXcb<decltype(xcb_translate_coordinates_reply)>("xcb_translate_coordinates_reply");
    if (!tree || !treeReply || !geometry || !geometryReply || !translate || !translateReply)
        return {};
    const auto owned = []<class Reply>(Reply *reply) {
        return std::unique_ptr<Reply, decltype(&std::free)>(reply, &std::free);
    };
    const auto client = xcb_window_t(window->winId());
    xcb_window_t frame = client;
    for (;;) {
        const auto parent = owned(treeReply(connection, tree(connection, frame), nullptr));
        if (!parent)
            return {};
        if (parent->parent == parent->root)
            break;
        frame = parent->parent;
    }
    if (frame == client)
        return {};
    const auto inner = owned(geometryReply(connection, geometry(connection, client), nullptr));
    const auto outer = owned(geometryReply(connection, geometry(connection, frame), nullptr));
    const auto offset =
        owned(translateReply(connection, translate(connection, client, frame, 0, 0), nullptr));
    if (!inner || !outer || !offset)
        return {};
    const double ratio = window->devicePixelRatioF();
    const auto side = [ratio](int pixels) { return int(std::ceil(std::max(0, pixels) / ratio)); };
    return {side(offset->dst_x), side(offset->dst_y),
            side(outer->width - inner->width - offset->dst_x),
            side(outer->height - inner->height - offset->dst_y)};
#else
    return {};
#endif
}

TRect RectOf(const QRect &rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The screen's work area in the device-independent pixels that lie wholly on its device pixels:
// at a fractional scale Qt rounds its edges to the nearest, which may be past them.
QRect InnerWorkArea(const QScreen *screen) {
    const QPoint origin = screen->handle()->geometry().topLeft();
    const QRect native = screen->handle()->availableGeometry().translated(-origin);
    const double ratio = screen->devicePixelRatio();
    const int left = int(std::ceil(native.left() / ratio));
    const int top = int(std::ceil(native.top() / ratio));
    const int right = int((native.left() + native.width()) / ratio);
    const int bottom = int((native.top() + native.height()) / ratio);
    return QRect(left, top, right - left, bottom - top).translated(origin);
}

// On X11 a program places its windows, within the work area of the screen each is mostly on, in
// device-independent pixels as the designed ones are; elsewhere the window system places them.
QRect Placed(const QRect &outer) {
    if (!OnX11())
        return outer;
    std::vector<Monitor> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors.push_back({RectOf(screen->geometry()), RectOf(InnerWorkArea(screen))});
    const TRect placed = PlacedOnMonitors(RectOf(outer), monitors);
    return {placed.Left, placed.Top, placed.Width, placed.Height};
}

} // namespace

// Qt's focus reports come to the application's peer, which reports them on.
std::unique_ptr<FormPeer> NewFormPeer(TForm &form, const FormLook &look) {
    return std::make_unique<FormWindow>(form, look);
}

FormWindow::FormWindow(TForm &form, const FormLook &look)
    : form_(form), main_(look.Main), outerBounds_(look.OuterBounds.Left, look.OuterBounds.Top,
                                                  look.OuterBounds.Width, look.OuterBounds.Height),
      placed_(Placed(outerBounds_)) {
    // Made here, not among the initialisers: a new child sends this window an event, which reads
    // the members.
    client_ = new QWidget(this);
    setWindowTitle(ToQString(look.Caption));
    setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(DecodeXpm(look.Icon)))));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(look.Color));
    setPalette(palette);
    setAutoFillBackground(true);
    ApplyFont(this, TFont());
    client_->setAutoFillBackground(true);
    move(placed_.topLeft());
    SetClientSize(ClassicFrame);
    handOffTimeout_.setSingleShot(true);
    connect(&handOffTimeout_, &QTimer::timeout, this, &FormWindow::FinishHiding);
    comingBack_.setSingleShot(true);
    comingBack_.setInterval(ComeBackPatience);
    connect(&comingBack_, &QTimer::timeout, this, [this] { form_.Settled(); });
    settling_.setSingleShot(true);
    settling_.setInterval(SettlePatience);
    connect(&settling_, &QTimer::timeout, this, &FormWindow::ScrollIfSmaller);
}

void FormWindow::Announce(const std::string &text) {
    AnnounceFor(this, ToQString(text));
}

TForm *FormWindow::FormOf(const QWindow *window) {
    return window ? static_cast<TForm *>(window->property(FormProperty).value<void *>()) : nullptr;
}

// The main window alone stands for the program in the task bar. A new window asks for the focus:
// a window manager may give none to one without an entry (openbox does not), and without a window
// manager nobody else would.
void FormWindow::Show() {
    StopHandOff();
    awaitingFocus_ = true;
    if (!windowHandle()) {
        create();
        windowHandle()->setProperty(FormProperty, QVariant::fromValue<void *>(&form_));
        windowHandle()->installEventFilter(this);
    }
    Map();
    activateWindow();
}

void FormWindow::Map() {
    if (!main_)
        LeaveOutOfTaskBar(this);
    show();
    if (!main_)
        LeaveShownOutOfTaskBar(this);
}

// On Wayland the focus is handed on with a token of the player's press, which Qt does not show.
void FormWindow::Activate() {
    auto *wayland = static_cast<WaylandActivation *>(
        qApp->property(WaylandActivation::Property).value<void *>());
    if (!wayland || !wayland->Activate(windowHandle()))
        activateWindow();
}

// The successor has been asked for first. A window with the focus stays until the focus has left
// it, or a while: hidden at once, it would leave the choice of the next window to the window
// manager, which may pick another program's or pass over one without a task-bar entry (openbox
// does), and on Wayland it would take the token of the activation with it. On X11 it stays a
// moment after the focus has left, too: KWin, having activated an Xwayland window, still hands the
// focus to its focus chain's next window when the one it took the focus from goes right away.
void FormWindow::Hide() {
    if (QGuiApplication::focusWindow() != windowHandle() || !isActiveWindow()) {
        hide();
        return;
    }
    handOff_ = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window == windowHandle())
            return;
        if (!OnX11()) {
            FinishHiding();
            return;
        }
        disconnect(handOff_);
        handOffTimeout_.start(HandedOffPatience);
    });
    handOffTimeout_.start(HandOffPatience);
}

void FormWindow::Withdraw() {
    StopHandOff();
    hide();
}

// Shown again without the focus, as a window manager gives a new window the focus unless told.
void FormWindow::ComeBack() {
    if (isHidden()) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        Map();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
    raise();
}

// The window manager minimises and restores a window itself; the program learns it from the
// window's state.
void FormWindow::StateChanged() {
    const bool minimised = windowState() & Qt::WindowMinimized;
    if (minimised == minimised_)
        return;
    minimised_ = minimised;
    if (minimised) {
        comingBack_.stop();
        form_.Minimised();
    } else {
        form_.Restored();
        comingBack_.start();
    }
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
    if (awaitingFocus_ &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate ||
         event->type() == QEvent::Hide)) {
        awaitingFocus_ = false;
        // The control painted with the cue the window was shown with may have lost the focus
        // meanwhile, to a click, without being told.
        update();
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        FitOuterSize();
        break;
    case QEvent::WindowStateChange:
        StateChanged();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// A click raises the window it lands on, as on the classic desktop: a window manager does so
// itself, and without one nobody else would.
bool FormWindow::eventFilter(QObject *, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress && event->spontaneous())
        raise();
    return false;
}

// The window manager's frame is known only once it has framed the window; from then on the
// client is sized so that the frame's outer rectangle is the placed one.
void FormWindow::FitOuterSize() {
    if (fitted_ || !windowHandle())
        return;
    const QMargins reported = windowHandle()->frameMargins();
    if (reported.isNull())
        return;
    fitted_ = true;
    // KWin on Xwayland at a scale writes _NET_FRAME_EXTENTS, which Qt reports, in its own pixels
    // rather than X's: the frame it drew tells the truth.
    const QMargins drawn = DrawnXFrame(this);
    SetClientSize(drawn.isNull() ? reported : drawn);
}

// The controls' parent is the designed client, the window the placed one, smaller on a small
// screen. While a shown window takes the size asked for, a window system may still report its
// former one: the window is measured again once it has settled.
void FormWindow::SetClientSize(QMargins frame) {
    client_->resize(outerBounds_.size().shrunkBy(frame));
    resize(placed_.size().shrunkBy(frame));
    if (isVisible())
        settling_.start();
}

void FormWindow::resizeEvent(QResizeEvent *event) {
    if (!settling_.isActive())
        ScrollIfSmaller();
    QWidget::resizeEvent(event);
}

// At a fractional scale the window system may give a pixel less than the size asked for, which
// the client's last pixel, where no control stands, does not miss.
void FormWindow::ScrollIfSmaller() {
    const int slack = DisplayScale::FromDevicePixelRatio(devicePixelRatioF()).IsWhole() ? 0 : 1;
    if (!scroller_ && (width() + slack < client_->width() || height() + slack < client_->height()))
        MakeScrollable();
    if (scroller_)
        scroller_->resize(size());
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

// Qt walks the focus in its own order with keys the layer leaves, as buttons do with arrows and
// Shift, and from a focused control that is hidden: the layer decides there too.
bool FormWindow::focusNextPrevChild(bool) {
    form_.TakeFocus();
    return true;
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
