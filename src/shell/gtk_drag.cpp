#include "shell/gtk_drag.h"

#include "shell/gtk_shell.h"

namespace quillary::shell {
namespace {

gboolean on_press(GtkWidget*, GdkEventButton* event, ShellWindow* window) {
  if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
  // The regions are in CSS pixels; the widget's are scaled by page zoom.
  const double zoom = webkit_web_view_get_zoom_level(window->view);
  if (!window->regions.starts_move(event->x / zoom, event->y / zoom)) return FALSE;
  if (event->type == GDK_BUTTON_PRESS)
    gtk_window_begin_move_drag(window->window, event->button, static_cast<int>(event->x_root),
                               static_cast<int>(event->y_root), event->time);
  return TRUE;
}

}  // namespace

void connect_drag_regions(ShellWindow& window) {
  g_signal_connect(window.view, "button-press-event", G_CALLBACK(on_press), &window);
}

}  // namespace quillary::shell
