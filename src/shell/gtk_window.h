#pragma once

#include <gtk/gtk.h>

#include "lib/app_context.h"

namespace quillary::shell {

// A top-level window laid out from its configuration around `content`,
// which gets the configured inner size in logical pixels.
GtkWindow* make_window(const WindowConfig& config, GtkWidget* content);

void show_window(const WindowConfig& config, GtkWindow* window);

}  // namespace quillary::shell
