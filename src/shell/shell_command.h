#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "common/command_types.h"
#include "common/result.h"

namespace quillary::shell {

// The shell's own commands: a closed set, carried out in one place by the
// platform layer (gtk_shell_ops.cpp).
enum class WindowAction {
  close,
  minimize,
  maximize,
  unmaximize,
  scale_factor,
  inner_size,
  outer_size,
  is_maximized,
  is_minimized,
  title,
};
struct WindowCommand {
  std::string label;
  WindowAction action;
};
struct SetSize {
  std::string label;
  int width;  // logical pixels
  int height;
};
struct OpenUrl {
  std::string url;
};
struct RevealItem {
  std::string path;
};
enum class AppQuery { name, version, identifier };

using ShellCommand = std::variant<WindowCommand, SetSize, OpenUrl, RevealItem, AppQuery>;

// One entry per command the shell knows, addressed by the page as
// "plugin:<plugin>|<name>".
struct CommandEntry {
  std::string_view plugin;
  std::string_view name;
  bool in_default_set;  // part of its plug-in's "default" permission set
  Result<ShellCommand> (*read)(const Payload& payload);
};

std::span<const CommandEntry> shell_commands();
const CommandEntry* find_shell_command(std::string_view plugin, std::string_view name);

// The link opener's default address scope.
std::span<const std::string_view> opener_default_url_scope();

}  // namespace quillary::shell
