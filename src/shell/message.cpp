#include "shell/message.h"

#include <cstdint>
#include <vector>

namespace quillary::shell {
namespace {

using nlohmann::json;

Error malformed(std::string_view why) {
  return Error{"malformed channel message: " + std::string(why)};
}

Result<std::vector<std::uint8_t>> read_bytes(const json& bytes) {
  if (!bytes.is_array()) return malformed("\"bytes\" is not an array");
  std::vector<std::uint8_t> out;
  out.reserve(bytes.size());
  for (const json& b : bytes) {
    if (!b.is_number_unsigned() || b.get<std::uint64_t>() > 255)
      return malformed("\"bytes\" holds a value that is not a byte");
    out.push_back(static_cast<std::uint8_t>(b.get<std::uint64_t>()));
  }
  return out;
}

}  // namespace

Result<Request> parse_request(std::string_view text) {
  // The JSON reader would stop at it and answer for the text before; JSON
  // has no place for a raw one.
  if (text.find('\0') != std::string_view::npos) return malformed("holds a U+0000");
  json message = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (message.is_discarded()) return malformed("not JSON");
  if (!message.is_object()) return malformed("not a JSON object");
  auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string())
    return malformed("\"cmd\" is missing or not a string");
  auto args = message.find("args");
  auto bytes = message.find("bytes");
  if ((args == message.end()) == (bytes == message.end()))
    return malformed("needs exactly one of \"args\" and \"bytes\"");
  if (args != message.end()) return Request{cmd->get<std::string>(), Payload{std::move(*args)}};
  auto raw = read_bytes(*bytes);
  if (!raw) return Error{raw.error()};
  return Request{cmd->get<std::string>(), Payload{std::move(raw.value())}};
}

std::string reply_text(const Answer& answer) {
  if (answer.ok && !answer.json_text.empty()) return "{\"ok\":" + answer.json_text + "}";
  // Ordered, so an answer's keys keep the order its command gave them.
  nlohmann::ordered_json reply;
  reply[answer.ok ? "ok" : "err"] = answer.value;
  // Replacement characters instead of a throw: a reply must always go out.
  return reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Answer rejection(std::string text) { return Answer{false, std::move(text)}; }

}  // namespace quillary::shell
