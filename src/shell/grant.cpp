/*
 * Resolves the JSON access grant into three things: the shell command entries the page may call,
 * the window label patterns the grant covers, and the opener's URL scope. Each permission name is
 * matched against the shell command table, and any name that matches nothing fails the whole
 * grant. At run time, allows checks the caller's origin, then the command key, then whether any
 * window pattern matches. url_allowed matches the address against the scope patterns after
 * lower-casing its scheme.
 */
#include "shell/grant.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <nlohmann/json.hpp>

namespace quillary::shell {
namespace {

using nlohmann::json;

// "default" alone means these plug-ins' default sets; plug-ins registered
// from outside (the link opener) are named by their own "<plugin>:default".
constexpr std::array<std::string_view, 2> kBuiltInPlugins{"app", "window"};

std::string key_of(const CommandEntry& entry) {
  return std::string(entry.plugin) + ":" + std::string(entry.name);
}

// Permission names are kebab case, command names snake case.
std::string snake_case(std::string_view kebab) {
  std::string out(kebab);
  std::ranges::replace(out, '-', '_');
  return out;
}

std::string lower_scheme(std::string_view url) {
  std::string out(url);
  auto colon = out.find(':');
  if (colon == std::string::npos) return out;
  std::transform(out.begin(), out.begin() + colon, out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

bool glob_match(std::string_view pattern, std::string_view text) {
  auto star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == text;
  std::string_view head = pattern.substr(0, star);
  if (!text.starts_with(head)) return false;
  std::string_view rest = pattern.substr(star + 1);
  // Tries every split point after the head, including an empty match. For example, "main-*"
  // against "main-2" has head "main-" and rest "", which matches at position 6.
  for (std::size_t at = head.size(); at <= text.size(); ++at)
    if (glob_match(rest, text.substr(at))) return true;
  return false;
}

Result<Grant> Grant::parse(std::string_view json_text) {
  json config = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (!config.is_object()) return Error{"access grant: not a JSON object"};

  Grant grant;
  // A missing key reads as null, which fails the list check below.
  const json& windows = config.value("windows", json());
  if (!windows.is_array() || windows.empty())
    return Error{"access grant: \"windows\" must be a non-empty list"};
  for (const json& w : windows) {
    if (!w.is_string()) return Error{"access grant: a window is not a text"};
    grant.windows_.push_back(w.get<std::string>());
  }
  // Remote pages are never granted anything; the flag must say so.
  if (config.value("local", json()) != json(true))
    return Error{"access grant: \"local\" must be true"};

  const json& permissions = config.value("permissions", json());
  if (!permissions.is_array()) return Error{"access grant: \"permissions\" must be a list"};
  for (const json& p : permissions) {
    if (!p.is_string()) return Error{"access grant: a permission is not a text"};
    const std::string name = p.get<std::string>();
    auto colon = name.find(':');
    std::string_view plugin =
        colon == std::string::npos ? std::string_view() : std::string_view(name).substr(0, colon);
    // Without a colon, colon + 1 wraps to 0, so set is the whole name and plugin is empty.
    // "window:allow-set-title" gives plugin "window", set "allow-set-title" and command set_title.
    std::string_view set = std::string_view(name).substr(colon + 1);
    bool known = false;
    for (const CommandEntry& entry : shell_commands()) {
      bool take = false;
      // The bare "default" is tested first. It takes only the built-in plug-ins' default entries,
      // whatever the plugin field holds.
      if (name == "default")
        take = entry.in_default_set &&
               std::ranges::find(kBuiltInPlugins, entry.plugin) != kBuiltInPlugins.end();
      else if (entry.plugin == plugin && set == "default")
        take = entry.in_default_set;
      else if (entry.plugin == plugin && set.starts_with("allow-"))
        take = entry.name == snake_case(set.substr(6));
      // Keys are "plugin:name", so a command granted by two permissions is stored once.
      if (take) grant.commands_.emplace(key_of(entry), &entry);
      known = known || take;
    }
    // An unknown name rejects the whole grant rather than being skipped.
    if (!known) return Error{"access grant: unknown permission `" + name + "`"};
    // Only "opener:default" adds URL patterns; "opener:allow-open-url" grants the command with no
    // scope added.
    if (plugin == "opener" && set == "default")
      for (std::string_view url : opener_default_url_scope()) grant.url_scope_.emplace_back(url);
  }
  return grant;
}

bool Grant::allows(const CommandEntry& command, std::string_view window, bool local_origin) const {
  // A page off the local origin is refused before its command is even looked up.
  if (!local_origin || !commands_.contains(key_of(command))) return false;
  return std::ranges::any_of(
      windows_, [&](const std::string& pattern) { return glob_match(pattern, window); });
}

bool Grant::url_allowed(std::string_view url) const {
  const std::string normal = lower_scheme(url);
  return std::ranges::any_of(
      url_scope_, [&](const std::string& pattern) { return glob_match(pattern, normal); });
}

std::vector<std::string> Grant::allowed_commands() const {
  std::vector<std::string> out;
  // The map's order makes the result sorted by key.
  for (const auto& [key, entry] : commands_) out.push_back(key);
  return out;
}

}  // namespace quillary::shell
