/*
 * Finds a command by name, reads each of its declared parameters from the call's JSON payload, and
 * runs it. An unknown name gives no answer at all. The first argument that cannot be read stops
 * the call and answers with an error naming the key and the command.
 */
#include "lib/dispatcher.h"

#include <algorithm>
#include <string>

#include "common/invalid_type.h"
#include "favorites/favorites_json.h"
#include "lib/commands.h"

namespace quillary {
namespace {

Result<Argument> read_argument(const Command& command, const Parameter& parameter,
                               const Payload& payload) {
  const std::string name(command.name), key(parameter.key);
  // A bytes payload has no keys, so every parameter fails.
  const auto* object = std::get_if<nlohmann::json>(&payload);
  if (object == nullptr) {
    return Error{"command " + name + " expected a value for key " + key +
                 " but the IPC call used a bytes payload"};
  }
  // Only an object has keys; the application handle is never read from it.
  const auto found = object->is_object() ? object->find(key) : object->end();
  if (found == object->end()) return Error{"command " + name + " missing required key " + key};
  if (parameter.type == ArgumentType::favorites) {
    // The favorites value is parsed, and its parse error is passed on unchanged.
    auto favorites = read_favorites_value(*found);
    if (!favorites) return Error{favorites.error()};
    return Argument(std::move(favorites.value()));
  }
  if (!found->is_string())
    return Error{invalid_type_message(found_value(*found), "a borrowed string")};
  // The view points into the payload's own string, so it is valid only as long as the payload is.
  return Argument(std::string_view(found->get_ref<const std::string&>()));
}

}  // namespace

std::optional<Answer> dispatch(std::string_view name, const Payload& payload, AppHandle& app) {
  const auto table = commands();
  const auto command =
      std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == name; });
  // std::nullopt means the name is not one of these commands.
  if (command == table.end()) return std::nullopt;

  std::vector<Argument> arguments;
  for (const auto& parameter : command->arguments) {
    auto argument = read_argument(*command, parameter, payload);
    if (!argument) {
      // The message looks like "invalid args `name` for command `save_favorite`: command
      // save_favorite missing required key name".
      return Answer{false, "invalid args `" + std::string(parameter.key) + "` for command `" +
                               std::string(name) + "`: " + argument.error()};
    }
    arguments.push_back(std::move(argument.value()));
  }
  // The vector converts to the span that run expects.
  return command->run(arguments, app);
}

}  // namespace quillary
