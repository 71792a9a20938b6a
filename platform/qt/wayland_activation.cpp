#include "platform/qt/wayland_activation.h"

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

template <typename... Arguments> void Ignore(void *, Arguments...) {}

// The press's serial is the one the compositor took as the player's.
void Button(void *data, wl_pointer *, std::uint32_t serial, std::uint32_t, std::uint32_t,
            std::uint32_t state) {
    if (state == WL_POINTER_BUTTON_STATE_PRESSED)
        *static_cast<std::uint32_t *>(data) = serial;
}

void Key(void *data, wl_keyboard *, std::uint32_t serial, std::uint32_t, std::uint32_t,
         std::uint32_t state) {
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED)
        *static_cast<std::uint32_t *>(data) = serial;
}

void Keymap(void *, wl_keyboard *, std::uint32_t, std::int32_t fd, std::uint32_t) {
    close(fd);
}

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

void Global(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
            std::uint32_t) {
    if (std::string(interface) == xdg_activation_v1_interface.name)
        *static_cast<xdg_activation_v1 **>(data) = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

const wl_registry_listener RegistryListener = {Global, Ignore<wl_registry *, std::uint32_t>};

void Done(void *data, xdg_activation_token_v1 *, const char *token) {
    *static_cast<std::string *>(data) = token;
}

const xdg_activation_token_v1_listener TokenListener = {Done};

} // namespace

std::unique_ptr<WaylandActivation> WaylandActivation::Connect() {
    auto *display = static_cast<wl_display *>(Native("wl_display"));
    auto *seat = static_cast<wl_seat *>(Native("wl_seat"));
    if (!display || !seat)
        return nullptr;
    std::unique_ptr<WaylandActivation> activation(new WaylandActivation(display, seat));
    if (!activation->activation_)
        return nullptr;
    return activation;
}

// The registry and the tokens are read on a queue of their own, which only a roundtrip here reads;
// the pointer and the keyboard are the seat's, read with Qt's own.
WaylandActivation::WaylandActivation(wl_display *display, wl_seat *seat)
    : display_(display), seat_(seat), queue_(wl_display_create_queue(display)) {
    auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), queue_);
    registry_ = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry_, &RegistryListener, &activation_);
    wl_display_roundtrip_queue(display_, queue_);
    if (!activation_)
        return;
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &PointerListener, &press_);
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &KeyboardListener, &press_);
}

WaylandActivation::~WaylandActivation() {
    if (keyboard_)
        wl_keyboard_release(keyboard_);
    if (pointer_)
        wl_pointer_release(pointer_);
    if (activation_)
        xdg_activation_v1_destroy(activation_);
    wl_registry_destroy(registry_);
    wl_display_flush(display_);
    wl_event_queue_destroy(queue_);
}

bool WaylandActivation::Activate(QWindow *target) {
    QWindow *focused = QGuiApplication::focusWindow();
    auto *from = focused ? static_cast<wl_surface *>(Native("surface", focused)) : nullptr;
    auto *to = static_cast<wl_surface *>(Native("surface", target));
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
    wl_display_roundtrip_queue(display_, queue_);
    xdg_activation_token_v1_destroy(request);
    if (token.empty())
        return false;
    xdg_activation_v1_activate(activation_, token.c_str(), to);
    wl_display_flush(display_);
    return true;
}
