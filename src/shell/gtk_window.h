#pragma once

#include <gtk/gtk.h>

#include "common/app_context.h"

namespace quillary::shell {

// A top-level window laid out from its configuration around `content`.
GtkWindow* make_window(const WindowConfig& config, GtkWidget* content);

// The inner size in logical pixels; a window that is not resizable stays
// fixed at it.
void set_window_size(const WindowConfig& config, GtkWindow* window, int width, int height);

void show_window(const WindowConfig& config, GtkWindow* window);

// Windows of `display` are drawn one device pixel per logical pixel on any
// screen, whatever the display's or the user's scale.
void draw_at_scale_one(GdkDisplay* display);

}  // namespace quillary::shell
