/*
 * Hands addresses to the desktop's default handler through GIO and reveals files through the
 * session bus's FileManager1 service. A reveal runs asynchronously in two callbacks: on_bus gets
 * the session bus and calls ShowItems, and on_shown checks the reply. A Reveal record carries both
 * URIs through these callbacks. Its ownership passes as a raw pointer into each callback and is
 * taken back into a unique_ptr there, so it is freed on every path. If there is no bus or no
 * reply, the folder is opened instead.
 */
#include "shell/gio_opener.h"

#include <gio/gio.h>

#include <memory>

namespace quillary::shell {
namespace {

Error gio_error(const char* what, const GError* error) {
  // Requires a non-null error, since its message is read.
  return Error{std::string(what) + ": " + error->message};
}

// The file manager's answer comes back on the event loop; without one the
// folder opens instead.
struct Reveal {
  std::string item_uri;
  std::string folder_uri;
};

void open_folder_of(std::unique_ptr<Reveal> reveal) {
  (void)open_with_default_handler(reveal->folder_uri);
}

void on_shown(GObject* bus, GAsyncResult* result, gpointer data) {
  // Takes back the record that on_bus released; it is freed when this returns.
  std::unique_ptr<Reveal> reveal(static_cast<Reveal*>(data));
  g_autoptr(GVariant) reply =
      g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
  if (!reply) open_folder_of(std::move(reveal));
}

void on_bus(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Reveal> reveal(static_cast<Reveal*>(data));
  g_autoptr(GDBusConnection) bus = g_bus_get_finish(result, nullptr);
  if (!bus) return open_folder_of(std::move(reveal));
  const char* uris[] = {reveal->item_uri.c_str(), nullptr};
  // ShowItems takes a list of URIs plus an empty startup id, with a 2000 ms timeout. release()
  // hands the record on to on_shown.
  g_dbus_connection_call(bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                         "org.freedesktop.FileManager1", "ShowItems",
                         g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 2000,
                         nullptr, on_shown, reveal.release());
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
  // Checked synchronously, so a missing path is the only failure the caller sees; later failures
  // fall back quietly.
  if (!g_file_query_exists(item, nullptr)) return Error{"no such file or folder: " + path};
  g_autofree char* uri = g_file_get_uri(item);
  g_autoptr(GFile) folder = g_file_get_parent(item);
  // A root has no parent, so the item's own URI serves as the folder.
  g_autofree char* folder_uri = g_file_get_uri(folder ? folder : item);
  // Asynchronous: a slow or missing file manager must not hold the window.
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, on_bus, new Reveal{uri, folder_uri});
  // Success means the reveal was started, not that anything was shown.
  return success();
}

}  // namespace quillary::shell
