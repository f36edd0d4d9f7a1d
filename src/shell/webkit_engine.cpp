#include "shell/webkit_engine.h"

#include <string>

#include "shell/webkit_scheme.h"

namespace quillary::shell {

WebKitWebContext* make_web_context(std::string_view identifier,
                                   bool automation, Shell& shell) {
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
