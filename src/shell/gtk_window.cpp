#include "shell/gtk_window.h"

#include <string>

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
  gdk_window_set_functions(gtk_widget_get_window(widget),
                           static_cast<GdkWMFunction>(functions));
}

}  // namespace

void set_window_size(const WindowConfig& config, GtkWindow* window, int width,
                     int height) {
  // GTK sizes in logical pixels and scales by the display's factor. A fixed
  // size is held by equal minimum and maximum hints rather than by
  // gtk_window_set_resizable(), which would pin the window to the web
  // view's natural size and never let it shrink.
  if (!config.resizable) {
    GdkGeometry fixed{};
    fixed.min_width = fixed.max_width = width;
    fixed.min_height = fixed.max_height = height;
    gtk_window_set_geometry_hints(window, nullptr, &fixed,
                                  static_cast<GdkWindowHints>(
                                      GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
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

}  // namespace quillary::shell
