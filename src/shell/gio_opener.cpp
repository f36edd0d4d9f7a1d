#include "shell/gio_opener.h"

#include <gio/gio.h>

namespace quillary::shell {
namespace {

Error gio_error(const char* what, const GError* error) {
  return Error{std::string(what) + ": " + error->message};
}

bool show_in_file_manager(const char* uri) {
  g_autoptr(GDBusConnection) bus =
      g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  const char* uris[] = {uri, nullptr};
  g_autoptr(GVariant) reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
      "org.freedesktop.FileManager1", "ShowItems",
      g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE,
      2000, nullptr, nullptr);
  return reply != nullptr;
}

}  // namespace

Status open_with_default_handler(const std::string& url) {
  g_autoptr(GError) error = nullptr;
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error))
    return gio_error("failed to open the address", error);
  return success();
}

Status reveal_in_folder(const std::string& path) {
  g_autoptr(GFile) item = g_file_new_for_path(path.c_str());
  if (!g_file_query_exists(item, nullptr))
    return Error{"no such file or folder: " + path};
  g_autofree char* uri = g_file_get_uri(item);
  if (show_in_file_manager(uri)) return success();
  g_autoptr(GFile) folder = g_file_get_parent(item);
  g_autofree char* folder_uri = g_file_get_uri(folder ? folder : item);
  return open_with_default_handler(folder_uri);
}

}  // namespace quillary::shell
