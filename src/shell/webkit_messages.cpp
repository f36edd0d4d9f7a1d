/*
 * Wires two script message channels of a web view's shell world to one ShellWindow. Calls on
 * "quillary" get a reply string from Shell::answer, and reports on "quillaryDragRegions" replace
 * the window's drag regions and get no reply. Both handlers hold a plain pointer to the window, so
 * the window must outlive the content manager's signal connections.
 */
#include "shell/webkit_messages.h"

#include <string>

#include "shell/gtk_shell.h"
#include "shell/message.h"

namespace quillary::shell {
namespace {

// With its length: a U+0000 inside must not end the message early.
std::string text_of(JSCValue* value) {
  // Taken as bytes, a U+0000 stays in the text, and parse_request then rejects it.
  g_autoptr(GBytes) bytes = jsc_value_to_string_as_bytes(value);
  // A failed conversion gives empty text, which the JSON reader refuses as not JSON.
  if (!bytes) return "";
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return std::string(data ? data : "", size);
}

gboolean on_call(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                 ShellWindow* window) {
  // A value that is not a string is refused with the same prefix that parse_request gives its
  // malformed messages.
  const std::string answer =
      jsc_value_is_string(value)
          ? window->shell.answer(*window, text_of(value))
          : reply_text(rejection("malformed channel message: not a JSON text"));
  g_autoptr(JSCValue) out = jsc_value_new_string(jsc_value_get_context(value), answer.c_str());
  // Exactly one reply is returned for each call, and returning TRUE tells the engine this handler
  // has taken care of it.
  webkit_script_message_reply_return_value(reply, out);
  return TRUE;
}

// In this API version plain messages arrive wrapped, replies do not.
void on_drag_regions(WebKitUserContentManager*, WebKitJavascriptResult* result,
                     ShellWindow* window) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  // A report that is not a string is dropped, and the regions stay as they were.
  if (!jsc_value_is_string(value)) return;
  // A report that does not parse keeps the regions known so far.
  if (auto regions = parse_drag_regions(text_of(value)))
    window->regions = std::move(regions.value());
}

}  // namespace

void connect_message_handlers(ShellWindow& window, WebKitUserContentManager* content,
                              const char* shell_world) {
  // These names must match the detail of the signals connected below, and both handlers are in the
  // same shell world.
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "quillary",
                                                                         shell_world);
  webkit_user_content_manager_register_script_message_handler_in_world(
      content, "quillaryDragRegions", shell_world);
  g_signal_connect(content, "script-message-with-reply-received::quillary", G_CALLBACK(on_call),
                   &window);
  g_signal_connect(content, "script-message-received::quillaryDragRegions",
                   G_CALLBACK(on_drag_regions), &window);
}

}  // namespace quillary::shell
