/*
 * Answers the page's channel messages: answer_message parses the text, and answer_command checks
 * the caller's origin before it looks at the name. Names with the "plugin:" prefix then go to the
 * shell's command table, and all others go to the program's handler. Every path ends in an Answer
 * that reply_text turns into one reply, malformed or refused messages included.
 */
#include "shell/router.h"

#include <exception>

#include "shell/message.h"

namespace quillary::shell {
namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

Answer from_result(Result<nlohmann::json> result) {
  if (!result) return rejection(result.error());
  return Answer{true, std::move(result.value())};
}

Answer answer_shell_command(const std::string& cmd, const Payload& payload, const Caller& caller,
                            const Route& route) {
  // "plugin:window|title" leaves "window|title", split at the first '|' into plugin "window" and
  // name "title"; without a bar there is no entry.
  std::string_view rest = std::string_view(cmd).substr(kPluginPrefix.size());
  auto bar = rest.find('|');
  const CommandEntry* entry = bar == std::string_view::npos
                                  ? nullptr
                                  : find_shell_command(rest.substr(0, bar), rest.substr(bar + 1));
  // An unknown command and a refused one get the same message.
  if (!entry || !route.grant.allows(*entry, caller.window, caller.local_origin))
    return rejection(cmd + " not allowed by the access grant");
  auto command = entry->read(payload);
  if (!command) return rejection(cmd + ": " + command.error());
  // Only after the arguments are read is an OpenUrl's address known, so the scope check comes
  // here.
  if (auto* open = std::get_if<OpenUrl>(&command.value());
      open && !route.grant.url_allowed(open->url))
    return rejection(cmd + ": " + open->url + " is outside the link opener's scope");
  return from_result(route.shell.execute(command.value()));
}

}  // namespace

Answer answer_command(const std::string& cmd, const Payload& payload, const Caller& caller,
                      const Route& route) {
  // The origin is checked first, so a foreign caller learns nothing about which names exist.
  if (!caller.local_origin)
    return rejection("calls are only answered for the application's own page");
  if (cmd.starts_with(kPluginPrefix)) return answer_shell_command(cmd, payload, caller, route);
  // The handler must not throw; if it does anyway, the call still settles.
  try {
    // An empty optional from the handler means it does not know the command, which falls through
    // to "not found".
    if (auto answer = route.handler(cmd, payload, route.app)) return *answer;
  } catch (const std::exception& e) {
    return rejection("command " + cmd + " failed: " + e.what());
  }
  return rejection("Command " + cmd + " not found");
}

std::string answer_message(std::string_view text, const Caller& caller, const Route& route) {
  auto request = parse_request(text);
  if (!request) return reply_text(rejection(request.error()));
  return reply_text(answer_command(request.value().cmd, request.value().payload, caller, route));
}

}  // namespace quillary::shell
