#include "shell/gtk_window.h"

#include <string>

#include <gdk/gdkx.h>

namespace quillary::shell {
namespace {

// The window manager offers only what the configuration allows; without
// this an undecorated window could still be maximised from the keyboard.
void restrict_functions(GtkWidget* widget, const WindowConfig* config) {
  int functions = GDK_FUNC_MOVE;
  if (config->resizable) functions |= GDK_FUNC_RESIZE;
  if (config->minimizable) functions |= GDK_FUNC_MINIMIZE;
  if (config->maximizable) functions |= GDK_FUNC_MAXIMIZE;
  if (config->closable) functions |= GDK_FUNC_CLOSE;
  gdk_window_set_functions(gtk_widget_get_window(widget), static_cast<GdkWMFunction>(functions));
}

}  // namespace

void set_window_size(const WindowConfig& config, GtkWindow* window, int width, int height) {
  // GTK sizes in logical pixels and scales by the display's factor. A fixed
  // size is held by equal minimum and maximum hints rather than by
  // gtk_window_set_resizable(), which would pin the window to the web
  // view's natural size and never let it shrink.
  if (!config.resizable) {
    GdkGeometry fixed{};
    fixed.min_width = fixed.max_width = width;
    fixed.min_height = fixed.max_height = height;
    gtk_window_set_geometry_hints(
        window, nullptr, &fixed,
        static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
  }
  gtk_window_set_default_size(window, width, height);
  gtk_window_resize(window, width, height);
}

GtkWindow* make_window(const WindowConfig& config, GtkWidget* content) {
  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, std::string(config.title).c_str());
  gtk_window_set_decorated(window, config.decorations);
  gtk_window_set_deletable(window, config.closable);
  gtk_window_set_accept_focus(window, config.focusable);
  gtk_window_set_focus_on_map(window, config.focus);
  if (config.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  set_window_size(config, window, config.width, config.height);
  g_signal_connect_after(window, "realize", G_CALLBACK(restrict_functions),
                         const_cast<WindowConfig*>(&config));
  gtk_container_add(GTK_CONTAINER(window), content);
  return window;
}

void show_window(const WindowConfig& config, GtkWindow* window) {
  gtk_widget_show_all(GTK_WIDGET(window));
  if (config.focus) gtk_window_present(window);
}

void draw_at_scale_one(GdkDisplay* display) {
  // The page lays itself out in screen pixels (it zooms by one over the
  // device pixel ratio). Scaled, the window grows while the zoomed page
  // stays its size, and the engine's rules for zoomed content (a minimum
  // font size, the popper's measurements) no longer hold: at scale 1 the
  // page sees a ratio of 1 and needs no zoom.
  if (GDK_IS_X11_DISPLAY(display)) gdk_x11_display_set_window_scale(display, 1);
  // The engine zooms the page by the font resolution over 96 dpi as well.
  // Set by the application, the setting no longer follows the desktop's;
  // the resolution GTK derived from it (times GDK_DPI_SCALE) is reset after.
  GdkScreen* screen = gdk_display_get_default_screen(display);
  g_object_set(gtk_settings_get_for_screen(screen), "gtk-xft-dpi", 96 * 1024, nullptr);
  gdk_screen_set_resolution(screen, 96.0);
}

}  // namespace quillary::shell
