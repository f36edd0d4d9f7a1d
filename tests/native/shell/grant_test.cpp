/*
 * Tests Grant, which decides which shell commands the page may call and which URLs the link opener
 * may open. shipped_grant gives the grant the application ships with, and Grant::parse reads one
 * from JSON, resolving permission names to commands. allows checks a command entry found by
 * find_shell_command against the calling window and whether the caller is the local page.
 * url_allowed checks a URL against the scope patterns, and glob_match is the '*' matcher.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/grant.h"
#include "shipped_grant.h"

namespace quillary::shell {
namespace {

TEST(ShippedGrant, IsTheDefaultSetsTheOpenerAndFiveWindowPermissions) {
  // Compared as an ordered vector, so allowed_commands must give exactly this alphabetical order
  // of plugin:command names.
  const std::vector<std::string> expected{"app:identifier",
                                          "app:name",
                                          "app:version",
                                          "opener:open_url",
                                          "opener:reveal_item_in_dir",
                                          "window:close",
                                          "window:inner_size",
                                          "window:is_maximized",
                                          "window:is_minimized",
                                          "window:maximize",
                                          "window:minimize",
                                          "window:outer_size",
                                          "window:scale_factor",
                                          "window:set_size",
                                          "window:title",
                                          "window:unmaximize"};
  EXPECT_EQ(shipped_grant().allowed_commands(), expected);
  EXPECT_EQ(shipped_grant().url_scope(),
            (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
}

// One call to check: plugin and command find the entry, window is the caller's label, and local
// says whether the call came from the application's own page.
struct CallCase {
  std::string_view plugin, command, window;
  bool local;
  bool allowed;
};

TEST(ShippedGrant, BindsCommandsToWindowMainAndTheLocalPage) {
  const Grant grant = shipped_grant();
  // Window labels match case-sensitively, so "Main" is refused, and a caller that is not local is
  // refused even from main.
  const CallCase cases[] = {
      {"window", "close", "main", true, true},    {"window", "minimize", "main", true, true},
      {"opener", "open_url", "main", true, true}, {"app", "version", "main", true, true},
      {"window", "close", "other", true, false},  {"window", "close", "main", false, false},
      {"window", "close", "Main", true, false},
  };
  for (const CallCase& c : cases) {
    const CommandEntry* entry = find_shell_command(c.plugin, c.command);
    ASSERT_NE(entry, nullptr) << c.plugin << ":" << c.command;
    EXPECT_EQ(grant.allows(*entry, c.window, c.local), c.allowed)
        << c.plugin << ":" << c.command << " from " << c.window;
  }
}

TEST(ShippedGrant, OpenerScopeTakesTheFourSchemesOnly) {
  const Grant grant = shipped_grant();
  const std::pair<std::string_view, bool> cases[] = {
      {"https://example.org/a?b#c", true},
      {"http://example.org", true},
      {"HTTPS://example.org", true},
      {"mailto:someone@example.org", true},
      {"tel:+4930123", true},
      {"ftp://example.org/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"quillary://localhost/index.html", false},
      {"https:", false},
      {"", false},
  };
  for (auto [url, allowed] : cases) EXPECT_EQ(grant.url_allowed(url), allowed) << url;
}

TEST(GrantParse, RefusesWhatDoesNotResolve) {
  // Fields are checked one by one, and the error names the one that failed. Permission names must
  // be known ones, so window:allow-create and tray:default are rejected.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"not json", "access grant: not a JSON object"},
      {R"({"local": true, "permissions": []})",
       "access grant: \"windows\" must be a non-empty list"},
      {R"({"windows": ["main"], "permissions": []})", "access grant: \"local\" must be true"},
      {R"({"windows": ["main"], "local": true})", "access grant: \"permissions\" must be a list"},
      {R"({"windows": ["main"], "local": true, "permissions": ["window:allow-create"]})",
       "access grant: unknown permission `window:allow-create`"},
      {R"({"windows": ["main"], "local": true, "permissions": ["tray:default"]})",
       "access grant: unknown permission `tray:default`"},
  };
  for (auto [text, error] : cases) {
    auto grant = Grant::parse(text);
    ASSERT_FALSE(grant.ok()) << text;
    EXPECT_EQ(grant.error(), error);
  }
}

// "default" alone grants neither open_url nor window:close and adds no URL scope.
TEST(GrantParse, DefaultAloneLeavesTheOpenerOut) {
  auto grant = Grant::parse(R"({"windows": ["main"], "local": true, "permissions": ["default"]})");
  ASSERT_TRUE(grant.ok());
  EXPECT_FALSE(grant.value().allows(*find_shell_command("opener", "open_url"), "main", true));
  EXPECT_FALSE(grant.value().allows(*find_shell_command("window", "close"), "main", true));
  EXPECT_TRUE(grant.value().url_scope().empty());
}

TEST(GlobMatch, StarStandsForAnyRun) {
  // '*' matches any run of characters, including none. The whole text must match, and stars are
  // matched in order, so "acb" fails "a*b*c".
  const std::tuple<std::string_view, std::string_view, bool> cases[] = {
      {"main", "main", true},  {"main", "mainx", false}, {"*", "", true},
      {"m*n", "main", true},   {"m*n", "mai", false},    {"a*b*c", "aXbYc", true},
      {"a*b*c", "acb", false},
  };
  for (auto [pattern, text, match] : cases)
    EXPECT_EQ(glob_match(pattern, text), match) << pattern << " " << text;
}

}  // namespace
}  // namespace quillary::shell
