/*
 * Hands the focus from one of the program's windows to another on Wayland, with a token the
 * compositor grants for a recent press. Connect makes the object over Qt's own display connection,
 * and gives null unless both the activation global and a seat were bound. Capabilities attaches
 * the pointer and keyboard listeners, which write the serials of presses into press_. Activate
 * trades the latest serial for a token and spends it on the target window. The handlers run only
 * while the private queue is dispatched: in the constructor, before Qt's event loop waits, and in
 * Activate.
 */
#include "platform/qt/wayland_activation.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>
#include <xdg-activation-v1-client-protocol.h>

#include <unistd.h>

#include <string>

namespace {

void *Native(const char *resource, QWindow *window = nullptr) {
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return nullptr;
    return window ? native->nativeResourceForWindow(resource, window)
                  : native->nativeResourceForIntegration(resource);
}

// Fills the listener entries for events of no interest: libwayland aborts on an event whose entry
// is null.
template <typename... Arguments> void Ignore(void *, Arguments...) {}

// The press's serial is the one the compositor took as the player's.
void Button(void *data, wl_pointer *, std::uint32_t serial, std::uint32_t, std::uint32_t,
            std::uint32_t state) {
    // A release carries a serial too, and must not replace that of the press.
    if (state == WL_POINTER_BUTTON_STATE_PRESSED)
        *static_cast<std::uint32_t *>(data) = serial;
}

void Key(void *data, wl_keyboard *, std::uint32_t serial, std::uint32_t, std::uint32_t,
         std::uint32_t state) {
    // Keys and buttons write to the same press_, so the later press of either kind wins.
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED)
        *static_cast<std::uint32_t *>(data) = serial;
}

void Keymap(void *, wl_keyboard *, std::uint32_t, std::int32_t fd, std::uint32_t) {
    // The descriptor comes with the event and is the receiver's to close; each keymap sent would
    // otherwise leak one.
    close(fd);
}

// The entries stand in the protocol's order of events. A pointer has the version its seat was
// bound at, so binding a newer seat calls for handlers of the events added since.
const wl_pointer_listener PointerListener = {
    Ignore<wl_pointer *, std::uint32_t, wl_surface *, wl_fixed_t, wl_fixed_t>,
    Ignore<wl_pointer *, std::uint32_t, wl_surface *>,
    Ignore<wl_pointer *, std::uint32_t, wl_fixed_t, wl_fixed_t>,
    Button,
    Ignore<wl_pointer *, std::uint32_t, std::uint32_t, wl_fixed_t>,
    Ignore<wl_pointer *>,
    Ignore<wl_pointer *, std::uint32_t>,
    Ignore<wl_pointer *, std::uint32_t, std::uint32_t>,
    Ignore<wl_pointer *, std::uint32_t, std::int32_t>,
    Ignore<wl_pointer *, std::uint32_t, std::int32_t>,
};

const wl_keyboard_listener KeyboardListener = {
    Keymap,
    Ignore<wl_keyboard *, std::uint32_t, wl_surface *, wl_array *>,
    Ignore<wl_keyboard *, std::uint32_t, wl_surface *>,
    Key,
    Ignore<wl_keyboard *, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t>,
    Ignore<wl_keyboard *, std::int32_t, std::int32_t>,
};

} // namespace

// The first seat, and the activation.
void WaylandActivation::Global(void *data, wl_registry *registry, std::uint32_t name,
                               const char *interface, std::uint32_t version) {
    auto *self = static_cast<WaylandActivation *>(data);
    // Globals are announced one by one, in no set order. A seat too old for the release request is
    // passed over, as the destructor sends it.
    if (std::string(interface) == xdg_activation_v1_interface.name)
        self->activation_ = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    else if (std::string(interface) == wl_seat_interface.name && !self->seat_ &&
             version >= WL_SEAT_RELEASE_SINCE_VERSION)
        self->seat_ = static_cast<wl_seat *>(
            wl_registry_bind(registry, name, &wl_seat_interface, WL_SEAT_RELEASE_SINCE_VERSION));
}

// A seat offers a pointer or a keyboard only while it has one: asked for one it lacks, a
// compositor may end the connection.
void WaylandActivation::Capabilities(void *data, wl_seat *seat, std::uint32_t capabilities) {
    auto *self = static_cast<WaylandActivation *>(data);
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    // Each event gives the whole set, so it is compared with what is held: going from 3 (pointer
    // and keyboard) to 2 releases the pointer and leaves the keyboard alone.
    if (pointer && !self->pointer_) {
        self->pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(self->pointer_, &PointerListener, &self->press_);
    } else if (!pointer && self->pointer_) {
        wl_pointer_release(self->pointer_);
        // Null lets a pointer that returns be fetched anew, and keeps the destructor from
        // releasing this one twice.
        self->pointer_ = nullptr;
    }
    if (keyboard && !self->keyboard_) {
        self->keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(self->keyboard_, &KeyboardListener, &self->press_);
    } else if (!keyboard && self->keyboard_) {
        wl_keyboard_release(self->keyboard_);
        self->keyboard_ = nullptr;
    }
}

namespace {

// The text lasts only for the call, so it is copied into the string Activate waits on.
void Done(void *data, xdg_activation_token_v1 *, const char *token) {
    *static_cast<std::string *>(data) = token;
}

const xdg_activation_token_v1_listener TokenListener = {Done};

} // namespace

std::unique_ptr<WaylandActivation> WaylandActivation::Connect() {
    auto *display = static_cast<wl_display *>(Native("wl_display"));
    if (!display)
        return nullptr;
    std::unique_ptr<WaylandActivation> activation(new WaylandActivation(display));
    // Returning here destroys the partly connected object, so the destructor tests each proxy that
    // may be missing.
    if (!activation->activation_ || !activation->seat_)
        return nullptr;
    return activation;
}

// Beside Qt's, on a queue of their own, read whenever Qt's event loop is about to wait and before
// a token is asked for: the seat's input comes to both.
WaylandActivation::WaylandActivation(wl_display *display)
    : display_(display), queue_(wl_display_create_queue(display)) {
    // Static, because libwayland keeps the listener's address and not a copy.
    static const wl_registry_listener registryListener = {Global,
                                                          Ignore<wl_registry *, std::uint32_t>};
    static const wl_seat_listener seatListener = {Capabilities, Ignore<wl_seat *, const char *>};
    // New proxies inherit the queue of the one they are made from. The wrapper gives the registry
    // the private queue from the start, without moving Qt's display off its own.
    auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), queue_);
    registry_ = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry_, &registryListener, this);
    // Global has run for the announced globals when this returns, so seat_ can be tested.
    wl_display_roundtrip_queue(display_, queue_);
    if (!seat_)
        return;
    wl_seat_add_listener(seat_, &seatListener, this);
    // Brings the bound seat's capabilities, and with them the pointer and keyboard.
    wl_display_roundtrip_queue(display_, queue_);
    reading_ = QObject::connect(QAbstractEventDispatcher::instance(),
                                &QAbstractEventDispatcher::aboutToBlock,
                                [this] { wl_display_dispatch_queue_pending(display_, queue_); });
}

WaylandActivation::~WaylandActivation() {
    // The connection has no receiver object to end it, and its lambda uses the queue destroyed
    // below.
    QObject::disconnect(reading_);
    if (keyboard_)
        wl_keyboard_release(keyboard_);
    if (pointer_)
        wl_pointer_release(pointer_);
    if (seat_)
        wl_seat_release(seat_);
    if (activation_)
        xdg_activation_v1_destroy(activation_);
    wl_registry_destroy(registry_);
    wl_display_flush(display_);
    // The queue goes after the proxies attached to it; the display stays open, being Qt's.
    wl_event_queue_destroy(queue_);
}

bool WaylandActivation::Activate(QWindow *target) {
    QWindow *focused = QGuiApplication::focusWindow();
    auto *from = focused ? static_cast<wl_surface *>(Native("surface", focused)) : nullptr;
    auto *to = static_cast<wl_surface *>(Native("surface", target));
    // Qt may be handling the very press that led here while its copy still waits in this queue;
    // without this, press_ would hold an older serial or none.
    wl_display_dispatch_queue_pending(display_, queue_);
    if (!press_ || !from || !to)
        return false;
    std::string token;
    xdg_activation_token_v1 *request = xdg_activation_v1_get_activation_token(activation_);
    xdg_activation_token_v1_add_listener(request, &TokenListener, &token);
    xdg_activation_token_v1_set_serial(request, press_, seat_);
    xdg_activation_token_v1_set_surface(request, from);
    xdg_activation_token_v1_set_app_id(request,
                                       QGuiApplication::desktopFileName().toUtf8().constData());
    xdg_activation_token_v1_commit(request);
    // Waits for the compositor to work through the requests, during which Done can fill the token.
    wl_display_roundtrip_queue(display_, queue_);
    // Destroyed before every return from here on, as its listener points at the local string.
    xdg_activation_token_v1_destroy(request);
    // No token came: FormWindow::Activate then falls back to Qt's activateWindow.
    if (token.empty())
        return false;
    xdg_activation_v1_activate(activation_, token.c_str(), to);
    wl_display_flush(display_);
    // True means the request was sent, not that the compositor has moved the focus.
    return true;
}
