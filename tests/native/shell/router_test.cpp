/*
 * Tests answer_message, which takes one raw channel message and its Caller and returns the reply
 * text, routing through a Route built from a grant, ShellOps, a command handler and an AppHandle.
 * The fixture uses the shipped grant, a shell that records each command it executes and answers
 * "done", an app with no windows, and a handler that answers only get_startup_latex and throws for
 * "throws". The tests check every reply and which commands actually reach the shell or the
 * handler.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "shell/router.h"
#include "shipped_grant.h"

namespace quillary::shell {
namespace {

using nlohmann::json;

struct RecordingShell : ShellOps {
  std::vector<ShellCommand> executed;
  // Every command that gets past the grant and argument checks lands here, so the tests can count
  // what was carried out.
  Result<json> execute(const ShellCommand& command) override {
    executed.push_back(command);
    return json("done");
  }
};

// Reports no windows and refuses to close any.
struct NoWindows : AppHandle {
  bool has_window(std::string_view) const override { return false; }
  std::optional<std::string> post_close(std::string_view) override { return "no windows here"; }
};

class RouterTest : public ::testing::Test {
 protected:
  // By default the caller is window main on the local page.
  std::string send(std::string_view text, Caller caller = {"main", true}) {
    return answer_message(text, caller, Route{grant_, shell_, handler_, app_});
  }

  Grant grant_ = shipped_grant();
  RecordingShell shell_;
  NoWindows app_;
  std::vector<std::string> handled_;
  // Returning nullopt for an unknown name makes the router answer "Command <name> not found".
  // Names are case-sensitive, as the Get_startup_latex case shows. A thrown exception is answered
  // "command <name> failed: <what>".
  CommandHandler handler_ = [this](std::string_view name, const Payload&,
                                   AppHandle&) -> std::optional<Answer> {
    if (name == "throws") throw std::runtime_error("boom");
    if (name != "get_startup_latex") return std::nullopt;
    handled_.emplace_back(name);
    return Answer{true, "x^2"};
  };
};

TEST_F(RouterTest, AnswersEveryMessageOnce) {
  // A "plugin:window" with no "|command" part counts as not allowed. Past the grant, arguments are
  // checked: a missing label, a bytes payload for a shell command, a width outside 1 to 65535 and
  // a URL outside the opener's scope each get their own error.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"cmd":"get_startup_latex","args":{}})", R"({"ok":"x^2"})"},
      {R"({"cmd":"Get_startup_latex","args":{}})",
       R"({"err":"Command Get_startup_latex not found"})"},
      {R"({"cmd":"plugin:window|close","args":{"label":"main"}})", R"({"ok":"done"})"},
      {R"({"cmd":"plugin:app|version","args":{}})", R"({"ok":"done"})"},
      {R"({"cmd":"plugin:window|create","args":{"label":"x"}})",
       R"({"err":"plugin:window|create not allowed by the access grant"})"},
      {R"({"cmd":"plugin:window|set_title","args":{"label":"main","value":"t"}})",
       R"({"err":"plugin:window|set_title not allowed by the access grant"})"},
      {R"({"cmd":"plugin:window|start_dragging","args":{"label":"main"}})",
       R"({"err":"plugin:window|start_dragging not allowed by the access grant"})"},
      {R"({"cmd":"plugin:window","args":{}})",
       R"({"err":"plugin:window not allowed by the access grant"})"},
      {R"({"cmd":"plugin:window|close","args":{}})",
       R"({"err":"plugin:window|close: missing text argument `label`"})"},
      {R"({"cmd":"plugin:window|close","bytes":[1]})",
       R"({"err":"plugin:window|close: shell commands take a JSON object of arguments"})"},
      {R"({"cmd":"plugin:window|set_size","args":{"label":"main","width":0,"height":5}})",
       R"({"err":"plugin:window|set_size: `width` must be an integer from 1 to 65535"})"},
      {R"({"cmd":"plugin:opener|open_url","args":{"url":"ftp://example.org"}})",
       R"({"err":"plugin:opener|open_url: ftp://example.org is outside the link opener's scope"})"},
      {R"({"cmd":"plugin:opener|open_url","args":{"url":"https://example.org"}})",
       R"({"ok":"done"})"},
      {R"({"cmd":"throws","args":{}})", R"({"err":"command throws failed: boom"})"},
      {"nonsense", R"({"err":"malformed channel message: not JSON"})"},
  };
  for (auto [message, reply] : cases) EXPECT_EQ(send(message), reply) << message;
}

TEST_F(RouterTest, CarriesOutOnlyWhatWasAllowed) {
  send(R"({"cmd":"plugin:window|minimize","args":{"label":"main"}})");
  send(R"({"cmd":"plugin:opener|open_url","args":{"url":"ftp://x"}})");
  send(R"({"cmd":"plugin:window|create","args":{"label":"x"}})");
  // Only the allowed minimize reached the shell; the out-of-scope URL and the refused create never
  // did.
  ASSERT_EQ(shell_.executed.size(), 1u);
  const auto& command = std::get<WindowCommand>(shell_.executed[0]);
  EXPECT_EQ(command.label, "main");
  EXPECT_EQ(command.action, WindowAction::minimize);
}

TEST_F(RouterTest, RefusesEverythingFromAnotherOriginOrWindow) {
  // A caller not on the local page gets this one refusal even for a handler command, while another
  // window on the local page gets the grant's refusal instead.
  const std::string refused = R"({"err":"calls are only answered for the application's own page"})";
  EXPECT_EQ(send(R"({"cmd":"get_startup_latex","args":{}})", {"main", false}), refused);
  EXPECT_EQ(send(R"({"cmd":"plugin:window|close","args":{"label":"main"}})", {"main", false}),
            refused);
  EXPECT_EQ(send(R"({"cmd":"plugin:window|close","args":{"label":"main"}})", {"other", true}),
            R"({"err":"plugin:window|close not allowed by the access grant"})");
  EXPECT_TRUE(handled_.empty());
  EXPECT_TRUE(shell_.executed.empty());
}

}  // namespace
}  // namespace quillary::shell
