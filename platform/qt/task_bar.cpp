#include "platform/qt/task_bar.h"
#include "platform/qt/window_system.h"

#include "qwayland-plasma-shell.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtWaylandClient/QWaylandClientExtensionTemplate>
#include <qpa/qplatformnativeinterface.h>

namespace {

// KDE's shell, bound by each window that leaves the task bar, with the window's surface in it:
// Plasma's task bar takes the skip-taskbar flag KWin has from there.
class PlasmaShell : public QWaylandClientExtensionTemplate<PlasmaShell>,
                    public QtWayland::org_kde_plasma_shell {
  public:
    // Version 2 has set_skip_taskbar.
    explicit PlasmaShell(QWidget *window) : QWaylandClientExtensionTemplate(2) {
        setParent(window);
        initialize();
    }
    ~PlasmaShell() override { Release(); }

    // Qt makes a new surface each time the window is shown.
    void SkipTaskBar(wl_surface *surface) {
        Release();
        surface_.init(get_surface(surface));
        surface_.set_skip_taskbar(1);
    }

  private:
    void Release() {
        if (surface_.isInitialized())
            surface_.destroy();
    }

    QtWayland::org_kde_plasma_surface surface_;
};

} // namespace

void LeaveShownOutOfTaskBar(QWidget *window) {
    if (!OnWayland())
        return;
    auto *shell = window->findChild<PlasmaShell *>(QString(), Qt::FindDirectChildrenOnly);
    if (!shell)
        shell = new PlasmaShell(window);
    auto *surface = static_cast<wl_surface *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
            "surface", window->windowHandle()));
    if (shell->isActive() && surface)
        shell->SkipTaskBar(surface);
}

#if QT_CONFIG(xcb)
#include "platform/qt/xcb.h"

#include <cstdlib>
#include <cstring>

// The window manager reads _NET_WM_STATE when the window is mapped, and drops it when the window
// is withdrawn; Qt keeps what it finds there when it adds its own states on showing.
void LeaveOutOfTaskBar(QWidget *window) {
    xcb_connection_t *connection = XConnection();
    if (!connection)
        return;
    const auto intern = FromXcb<decltype(xcb_intern_atom)>("xcb_intern_atom");
    const auto reply = FromXcb<decltype(xcb_intern_atom_reply)>("xcb_intern_atom_reply");
    const auto change = FromXcb<decltype(xcb_change_property)>("xcb_change_property");
    if (!intern || !reply || !change)
        return;
    const auto atom = [&](const char *name) {
        xcb_intern_atom_reply_t *answer =
            reply(connection, intern(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(answer);
        return result;
    };
    const xcb_atom_t states[] = {atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                 atom("_NET_WM_STATE_SKIP_PAGER")};
    change(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom("_NET_WM_STATE"),
           XCB_ATOM_ATOM, 32, 2, states);
}

#else

void LeaveOutOfTaskBar(QWidget *) {}

#endif
