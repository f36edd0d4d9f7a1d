#pragma once

#include <string>
#include <string_view>

#include "common/command_types.h"
#include "common/result.h"

namespace quillary::shell {

// One call from the page, as read from the channel's JSON text.
struct Request {
  std::string cmd;
  Payload payload;
};

// Strict: a JSON object with a string "cmd" and exactly one of "args" (any
// JSON value) or "bytes" (an array of integers 0 to 255).
Result<Request> parse_request(std::string_view text);

// The JSON text the page receives: {"ok": value} or {"err": value}; a
// result written as JSON text goes in as it stands.
std::string reply_text(const Answer& answer);

Answer rejection(std::string text);

}  // namespace quillary::shell
