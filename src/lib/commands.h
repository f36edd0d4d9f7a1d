#pragma once

#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "common/command_types.h"
#include "favorites/favorite_formula.h"

namespace quillary {

// The program's commands with their argument keys, in the order they are read;
// config/commands.json holds the same table for the page.
// Named as config/commands.json names them.
enum class ArgumentType { string, favorites };

struct Parameter {
  std::string_view key;
  ArgumentType type;
};

// A text argument is a view into the call's argument object.
using Argument = std::variant<std::string_view, Favorites>;

struct Command {
  std::string_view name;
  std::vector<Parameter> arguments;
  // Gets the arguments read in the order above.
  Answer (*run)(std::span<Argument> arguments, AppHandle& app);
};

std::span<const Command> commands();

}  // namespace quillary
