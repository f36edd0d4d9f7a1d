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

// Without a GPU the engine's DMA-BUF renderer sets up software GL, which
// costs the start a tenth of its time and the processes some 120 MiB, for a
// page that needs no GPU. Compositing off as well (no layer tree: the page is
// painted straight into the view) took 0.92 and 0.95 of the start with the
// renderer off alone (medians of two runs of 7 and 8 interleaved rounds on a
// busy machine, per-round ratios 0.59-1.40) and the same memory; the
// acceleration policy "never" besides gained nothing that the noise did not
// cover. The page, its popovers, shadows and colour picker draw the same.
// With a render node the engine's defaults stay, and a setting of the user's
// own for either leaves both as the user has them.
//
// The engine's JavaScript tiers stay at its defaults. Without the optimising
// tier (JSC_useDFGJIT=0), with tier-ups four times later, or without any JIT,
// the start took 1.01, 1.02 and 1.06 of the defaults' (medians of 7
// interleaved rounds) and the first confirm took 32, 24 and 37 ms against
// 24 ms; only the memory fell, by 4, 3 and 11 %.
void choose_renderer() {
  if (g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER") ||
      g_getenv("WEBKIT_DISABLE_COMPOSITING_MODE") || has_render_node())
    return;
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
}

}  // namespace

WebKitWebContext* make_web_context(std::string_view identifier,
                                   bool automation, Shell& shell) {
  choose_renderer();
  const std::string name(identifier);
  g_autofree char* data_dir =
      g_build_filename(g_get_user_data_dir(), name.c_str(), nullptr);
  g_autofree char* cache_dir =
      g_build_filename(g_get_user_cache_dir(), name.c_str(), nullptr);
  g_autoptr(WebKitWebsiteDataManager) data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir,
      nullptr);
  WebKitWebContext* context =
      webkit_web_context_new_with_website_data_manager(data);
  if (automation) webkit_web_context_set_automation_allowed(context, TRUE);
  register_asset_scheme(context, shell);
  return context;
}

}  // namespace quillary::shell
