/*
 * Turns the page's arguments into ShellCommand values. kCommands pairs each plugin and name with
 * its default-set flag and a reader, and find_shell_command looks a pair up. The router then calls
 * that entry's reader on the payload and hands the result to ShellOps::execute. Every reader
 * except the app queries needs a JSON object of arguments, so a byte payload is refused.
 */
#include "shell/shell_command.h"

#include <algorithm>
#include <array>

namespace quillary::shell {
namespace {

using nlohmann::json;

// A byte payload and a JSON value that is not an object are refused alike.
Result<const json*> args_object(const Payload& payload) {
  const json* args = std::get_if<json>(&payload);
  if (!args || !args->is_object()) return Error{"shell commands take a JSON object of arguments"};
  return args;
}

// A missing key and a value that is not a string give the same error.
Result<std::string> text_arg(const Payload& payload, std::string_view key) {
  auto args = args_object(payload);
  if (!args) return Error{args.error()};
  auto it = args.value()->find(key);
  if (it == args.value()->end() || !it->is_string())
    return Error{"missing text argument `" + std::string(key) + "`"};
  return it->get<std::string>();
}

// The bounds are inclusive: 0 and 70000 fail, as does 1.5, which is not an integer; 1 and 65535
// pass, and the result always fits in an int.
Result<int> size_arg(const Payload& payload, std::string_view key) {
  auto args = args_object(payload);
  if (!args) return Error{args.error()};
  auto it = args.value()->find(key);
  if (it == args.value()->end() || !it->is_number_integer() || it->get<long long>() < 1 ||
      it->get<long long>() > 65535)
    return Error{"`" + std::string(key) + "` must be an integer from 1 to 65535"};
  return static_cast<int>(it->get<long long>());
}

// One instance per WindowAction; every one reads only "label".
template <WindowAction action>
Result<ShellCommand> window_command(const Payload& payload) {
  auto label = text_arg(payload, "label");
  if (!label) return Error{label.error()};
  return ShellCommand{WindowCommand{std::move(label.value()), action}};
}

// The arguments are checked in order (label, width, height), and the first failure's error is the
// one returned.
Result<ShellCommand> set_size(const Payload& payload) {
  auto label = text_arg(payload, "label");
  if (!label) return Error{label.error()};
  auto width = size_arg(payload, "width");
  if (!width) return Error{width.error()};
  auto height = size_arg(payload, "height");
  if (!height) return Error{height.error()};
  return ShellCommand{SetSize{std::move(label.value()), width.value(), height.value()}};
}

Result<ShellCommand> open_url(const Payload& payload) {
  auto url = text_arg(payload, "url");
  if (!url) return Error{url.error()};
  return ShellCommand{OpenUrl{std::move(url.value())}};
}

Result<ShellCommand> reveal_item(const Payload& payload) {
  auto path = text_arg(payload, "path");
  if (!path) return Error{path.error()};
  return ShellCommand{RevealItem{std::move(path.value())}};
}

// The payload is never looked at, so any arguments, bytes included, are accepted.
template <AppQuery query>
Result<ShellCommand> app_query(const Payload&) {
  return ShellCommand{query};
}

using enum WindowAction;
// Read-only window queries, the app queries and both opener commands are in the default set; the
// window commands that change state are not. Each plugin and name pair appears once, so the first
// match in the lookup is the only one.
constexpr std::array kCommands{
    CommandEntry{"app", "name", true, app_query<AppQuery::name>},
    CommandEntry{"app", "version", true, app_query<AppQuery::version>},
    CommandEntry{"app", "identifier", true, app_query<AppQuery::identifier>},
    CommandEntry{"window", "scale_factor", true, window_command<scale_factor>},
    CommandEntry{"window", "inner_size", true, window_command<inner_size>},
    CommandEntry{"window", "outer_size", true, window_command<outer_size>},
    CommandEntry{"window", "is_maximized", true, window_command<is_maximized>},
    CommandEntry{"window", "is_minimized", true, window_command<is_minimized>},
    CommandEntry{"window", "title", true, window_command<title>},
    CommandEntry{"window", "close", false, window_command<close>},
    CommandEntry{"window", "minimize", false, window_command<minimize>},
    CommandEntry{"window", "maximize", false, window_command<maximize>},
    CommandEntry{"window", "unmaximize", false, window_command<unmaximize>},
    CommandEntry{"window", "set_size", false, set_size},
    CommandEntry{"opener", "open_url", true, open_url},
    CommandEntry{"opener", "reveal_item_in_dir", true, reveal_item},
};

// Address patterns ending in '*'; matching against them is left to the grant.
constexpr std::array<std::string_view, 4> kOpenerUrlScope{"mailto:*", "tel:*", "http://*",
                                                          "https://*"};

}  // namespace

std::span<const CommandEntry> shell_commands() { return kCommands; }

// A linear search over the table; the pointer is into the static array and stays valid for the
// whole program.
const CommandEntry* find_shell_command(std::string_view plugin, std::string_view name) {
  auto it = std::ranges::find_if(kCommands, [&](const CommandEntry& entry) {
    return entry.plugin == plugin && entry.name == name;
  });
  return it == kCommands.end() ? nullptr : &*it;
}

std::span<const std::string_view> opener_default_url_scope() { return kOpenerUrlScope; }

}  // namespace quillary::shell
