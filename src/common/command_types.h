#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace quillary {

// The body of one call from the page: a JSON value, or raw bytes (which the
// page never sends, but the channel carries).
using Payload = std::variant<nlohmann::json, std::vector<std::uint8_t>>;

// Exactly one of these answers every call: a result value, or a rejection
// value (for the program's commands always a JSON string).
struct Answer {
  bool ok;
  nlohmann::ordered_json value;  // ordered: keys keep the order their command gave them
  // A result its command wrote as JSON text itself, which the reply carries
  // instead of `value`: a long favourites list through a JSON tree took
  // several times as long.
  std::string json_text = {};
};

// What the shell lends a command that needs to act on a window.
class AppHandle {
 public:
  virtual ~AppHandle() = default;
  virtual bool has_window(std::string_view label) const = 0;
  // Queues a close of the window for the event loop; the error message if
  // the request could not be queued.
  virtual std::optional<std::string> post_close(std::string_view label) = 0;
};

// Receives every call that is not for one of the shell's own commands.
// Returns nothing when the name is not one it knows; the shell then rejects
// the call with "Command {} not found".
using CommandHandler = std::function<std::optional<Answer>(std::string_view name,
                                                           const Payload& payload, AppHandle& app)>;

}  // namespace quillary
