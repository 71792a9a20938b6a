/*
 * Lets a test driver outside the compositor see and steer mutter's windows. When mutter starts the
 * plugin, it lays a plain coloured actor under the windows, shows the stage and then asks for a
 * name on the session bus. Once the bus connection is there, one object is registered on it, and
 * its calls arrive with the plugin as their data, through which the display is found. A call
 * either gets the whole window list as JSON or names a window by its title, which is looked up
 * anew each time, so no window pointer is kept between calls.
 */
#include <clutter/clutter.h>
#include <gio/gio.h>
// Not all of mutter's headers declare their functions C's.
extern "C" {
#include <meta/display.h>
#include <meta/meta-plugin.h>
#include <meta/window.h>
}

// Mutter without GNOME Shell, with what the shell's task bar and switcher do and read, asked over
// the session bus by the player table's mutter driver. Mutter's own focus and stacking policy is
// its core's, not a plugin's: this one has no effects and no background.
namespace {

// List answers with one string that holds JSON. The other methods take a window's title first, and
// Resize then takes the frame's width and height. The argument types here have to agree with the
// formats that Call unpacks.
constexpr char Interface[] = R"(<node>
  <interface name="org.tyupalka.MutterWindows">
    <method name="List"><arg type="s" direction="out"/></method>
    <method name="Activate"><arg type="s" direction="in"/></method>
    <method name="Close"><arg type="s" direction="in"/></method>
    <method name="Minimize"><arg type="s" direction="in"/></method>
    <method name="Resize"><arg type="s" direction="in"/><arg type="i" direction="in"/>
      <arg type="i" direction="in"/></method>
  </interface>
</node>)";

// A null text is written as an empty string, so a window without a title or class still gives
// valid JSON. Quotes and backslashes get a backslash before them: a"b becomes "a\"b".
void AppendQuoted(GString *json, const char *text) {
    g_string_append_c(json, '"');
    for (const char *c = text ? text : ""; *c; ++c) {
        if (*c == '"' || *c == '\\')
            g_string_append_c(json, '\\');
        g_string_append_c(json, *c);
    }
    g_string_append_c(json, '"');
}

// The windows, bottom first, as JSON: the frame is the window's geometry, which on Wayland the
// client draws its own decorations within.
char *List(MetaDisplay *display) {
    GList *all = meta_display_list_all_windows(display);
    // GList and GSList both begin with the data and next pointers, so code that walks forward can
    // read the one as the other.
    GSList *stacked = meta_display_sort_windows_by_stacking(
        display, reinterpret_cast<GSList *>(g_list_copy(all)));
    g_list_free(all);
    GString *json = g_string_new("[");
    for (GSList *item = stacked; item; item = item->next) {
        MetaWindow *window = static_cast<MetaWindow *>(item->data);
        MetaRectangle frame;
        meta_window_get_frame_rect(window, &frame);
        // Each window but the first is preceded by a comma, so no windows give [] and two give
        // [{...},{...}].
        g_string_append(json, item == stacked ? "{\"title\":" : ",{\"title\":");
        AppendQuoted(json, meta_window_get_title(window));
        g_string_append(json, ",\"appId\":");
        AppendQuoted(json, meta_window_get_wm_class(window));
        g_string_append_printf(json,
                               ",\"pid\":%d,\"frame\":[%d,%d,%d,%d],\"focused\":%s,\"hidden\":%s}",
                               meta_window_get_pid(window), frame.x, frame.y, frame.width,
                               frame.height, meta_window_has_focus(window) ? "true" : "false",
                               meta_window_is_hidden(window) ? "true" : "false");
    }
    g_slist_free(stacked);
    g_string_append_c(json, ']');
    // With FALSE only the GString wrapper is freed; the characters go to the caller, who has to
    // g_free them, as Call does.
    return g_string_free(json, FALSE);
}

// The title has to match exactly. Of several windows with the same title the first that the
// display lists is taken, and null is returned when there is none. g_strcmp0 accepts a window
// whose title is null.
MetaWindow *Titled(MetaDisplay *display, const char *title) {
    GList *all = meta_display_list_all_windows(display);
    MetaWindow *found = nullptr;
    for (GList *item = all; item && !found; item = item->next) {
        MetaWindow *window = static_cast<MetaWindow *>(item->data);
        if (g_strcmp0(meta_window_get_title(window), title) == 0)
            found = window;
    }
    g_list_free(all);
    return found;
}

// Each path answers the invocation once and then leaves, since answering hands the invocation over
// and a second answer would use it after that.
void Call(GDBusConnection *, const char *, const char *, const char *, const char *method,
          GVariant *parameters, GDBusMethodInvocation *invocation, gpointer data) {
    MetaDisplay *display = meta_plugin_get_display(static_cast<MetaPlugin *>(data));
    if (g_str_equal(method, "List")) {
        char *list = List(display);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(s)", list));
        g_free(list);
        return;
    }
    const char *title = nullptr;
    gint32 width = 0, height = 0;
    // The & in the format borrows the string from the parameters instead of copying it, so title
    // is not freed here and is good only as long as they are.
    if (g_str_equal(method, "Resize"))
        g_variant_get(parameters, "(&sii)", &title, &width, &height);
    else
        g_variant_get(parameters, "(&s)", &title);
    MetaWindow *window = Titled(display, title);
    if (!window) {
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_FAILED,
                                              "no window is titled %s", title);
        return;
    }
    // Activating and closing carry a timestamp, and mutter may refuse focus to a request older
    // than the user's last action. The time is therefore asked for now.
    const guint32 now = meta_display_get_current_time_roundtrip(display);
    if (g_str_equal(method, "Activate")) {
        meta_window_activate(window, now);
    } else if (g_str_equal(method, "Close")) {
        meta_window_delete(window, now);
    } else if (g_str_equal(method, "Minimize")) {
        meta_window_minimize(window);
    } else {
        // What remains is Resize. The frame's own corner is passed back, so the window keeps its
        // place and only its size changes.
        MetaRectangle frame;
        meta_window_get_frame_rect(window, &frame);
        meta_window_move_resize_frame(window, TRUE, frame.x, frame.y, width, height);
    }
    // Null stands for an empty reply, which suits the methods declared without an out argument.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

// GDBus calls this before it requests the name, so whoever waits for the name to appear finds the
// object already registered. The registration holds its own reference to the interface
// description, which is why the parsed node can be released at once.
void Acquired(GDBusConnection *connection, const char *, gpointer plugin) {
    static const GDBusInterfaceVTable calls = {Call, nullptr, nullptr, {}};
    GDBusNodeInfo *node = g_dbus_node_info_new_for_xml(Interface, nullptr);
    g_dbus_connection_register_object(connection, "/org/tyupalka/MutterWindows",
                                      node->interfaces[0], &calls, plugin, nullptr, nullptr);
    g_dbus_node_info_unref(node);
}

} // namespace

extern "C" {

// The parent comes first because GObject treats a pointer to the instance as a pointer to its
// parent; the class struct follows the same rule.
struct TyupalkaPlugin {
    MetaPlugin parent;
};

struct TyupalkaPluginClass {
    MetaPluginClass parent_class;
};

G_MODULE_EXPORT GType tyupalka_plugin_get_type();
// Mutter looks this function up by name in the loaded module, so it needs C linkage and has to be
// exported.
G_MODULE_EXPORT GType meta_plugin_register_type(GTypeModule *module);
}

// The macro defines tyupalka_plugin_register_type and tyupalka_plugin_get_type, and expects the
// init, class_init and class_finalize functions by these names, even where they have nothing to
// do.
G_DEFINE_DYNAMIC_TYPE(TyupalkaPlugin, tyupalka_plugin, META_TYPE_PLUGIN)

static void tyupalka_plugin_init(TyupalkaPlugin *) {}

static void tyupalka_plugin_class_finalize(TyupalkaPluginClass *) {}

// A desktop of one colour under the windows: where none is painted, the screen would go on
// showing what stood there last.
static void Start(MetaPlugin *plugin) {
    MetaDisplay *display = meta_plugin_get_display(plugin);
    ClutterActor *stage = meta_get_stage_for_display(display);
    ClutterActor *desktop = clutter_actor_new();
    const ClutterColor blue = {0x20, 0x4a, 0x87, 0xff};
    clutter_actor_set_background_color(desktop, &blue);
    // The constraint keeps the actor as large as the stage when the stage changes size.
    clutter_actor_add_constraint(desktop, clutter_bind_constraint_new(stage, CLUTTER_BIND_SIZE, 0));
    // Below the window group, the colour is painted first and the windows over it.
    clutter_actor_insert_child_below(stage, desktop, meta_get_window_group_for_display(display));
    clutter_actor_show(stage);
    g_bus_own_name(G_BUS_TYPE_SESSION, "org.tyupalka.MutterWindows", G_BUS_NAME_OWNER_FLAGS_NONE,
                   Acquired, nullptr, nullptr, plugin, nullptr);
}

static void tyupalka_plugin_class_init(TyupalkaPluginClass *type) {
    META_PLUGIN_CLASS(type)->start = Start;
}

// The type has to be registered before it is asked for: get_type only returns the id that the
// registration stored.
GType meta_plugin_register_type(GTypeModule *module) {
    tyupalka_plugin_register_type(module);
    return tyupalka_plugin_get_type();
}
