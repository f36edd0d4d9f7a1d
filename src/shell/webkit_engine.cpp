#include "shell/webkit_engine.h"

#include <string>

#include <glib/gstdio.h>

#include "shell/webkit_scheme.h"

namespace quillary::shell {
namespace {

bool has_render_node() {
  g_autoptr(GDir) dri = g_dir_open("/dev/dri", 0, nullptr);
  if (!dri) return false;
  while (const char* name = g_dir_read_name(dri)) {
    if (!g_str_has_prefix(name, "renderD")) continue;
    g_autofree char* path = g_build_filename("/dev/dri", name, nullptr);
    if (g_access(path, R_OK | W_OK) == 0) return true;
  }
  return false;
}

}  // namespace

// Without a GPU the engine's DMA-BUF renderer sets up software GL, which
// costs the start time and memory for a page that needs no GPU; compositing
// off as well (no layer tree: the page is painted straight into the view)
// starts quicker still, and the page draws the same. With a render node the
// engine's defaults stay, and a setting of the user's own for either leaves
// both as the user has them. The engine's JavaScript tiers stay at its
// defaults. Figures: tests/bench/NOTES.md.
bool choose_renderer() {
  if (g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER") || g_getenv("WEBKIT_DISABLE_COMPOSITING_MODE") ||
      has_render_node())
    return false;
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
  return true;
}

WebKitWebContext* make_web_context(std::string_view identifier, bool automation, Shell& shell) {
  const std::string name(identifier);
  g_autofree char* data_dir = g_build_filename(g_get_user_data_dir(), name.c_str(), nullptr);
  g_autofree char* cache_dir = g_build_filename(g_get_user_cache_dir(), name.c_str(), nullptr);
  g_autoptr(WebKitWebsiteDataManager) data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  if (automation) webkit_web_context_set_automation_allowed(context, TRUE);
  register_asset_scheme(context, shell);
  return context;
}

}  // namespace quillary::shell
