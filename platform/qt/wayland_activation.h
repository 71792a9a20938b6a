#pragma once

#include <QMetaObject>

#include <cstdint>
#include <memory>

class QWindow;
struct wl_display;
struct wl_event_queue;
struct wl_keyboard;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct xdg_activation_v1;

// A window's activation on Wayland, asked for with a token of the player's last press, of a key
// or a button, in the window that has the focus: a compositor gives the focus on only for the
// player's own input. Qt 6.4 shows the serial of the last input event, which after a click is the
// button's release, and mutter takes only a press's.
class WaylandActivation {
  public:
    // The application's property that points to its activation, where it has one.
    static constexpr char Property[] = "tyupalkaWaylandActivation";

    // Nothing unless Qt runs on a Wayland compositor that has activation tokens.
    static std::unique_ptr<WaylandActivation> Connect();
    ~WaylandActivation();

    // False when there is no press or no window of the program's with the focus to show, as
    // before the player's first input.
    bool Activate(QWindow *target);

  private:
    explicit WaylandActivation(wl_display *display);
    static void Global(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
                       std::uint32_t version);
    static void Capabilities(void *data, wl_seat *seat, std::uint32_t capabilities);

    wl_display *display_;
    wl_event_queue *queue_;
    wl_seat *seat_ = nullptr;
    wl_registry *registry_ = nullptr;
    xdg_activation_v1 *activation_ = nullptr;
    wl_pointer *pointer_ = nullptr;
    wl_keyboard *keyboard_ = nullptr;
    std::uint32_t press_ = 0;
    QMetaObject::Connection reading_;
};
