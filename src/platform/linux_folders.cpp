#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/platform.h"

namespace quillary::platform {
namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

bool is_folder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> existing(std::optional<std::string> path) {
  if (path && is_folder(*path)) return path;
  return std::nullopt;
}

// XDG_CONFIG_HOME counts only when absolute, as the base-directory rules say.
std::optional<std::string> config_home() {
  if (auto config = environment("XDG_CONFIG_HOME"); config && config->front() == '/') {
    return config;
  }
  if (auto home = environment("HOME")) return join_path(*home, ".config");
  return std::nullopt;
}

// One line of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop" or an absolute
// path in quotes, backslash escaping the next character. Other forms are not
// written by xdg-user-dirs and are skipped.
std::optional<std::string> desktop_line_value(std::string_view line,
                                              const std::optional<std::string>& home) {
  const auto skip_blanks = [&] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skip_blanks();
  constexpr std::string_view key = "XDG_DESKTOP_DIR";
  if (!line.starts_with(key)) return std::nullopt;
  line.remove_prefix(key.size());
  skip_blanks();
  if (!line.starts_with('=')) return std::nullopt;
  line.remove_prefix(1);
  skip_blanks();
  if (!line.starts_with('"')) return std::nullopt;
  line.remove_prefix(1);
  std::string value;
  if (line.starts_with("$HOME") && (line.size() == 5 || line[5] == '/' || line[5] == '"')) {
    if (!home) return std::nullopt;
    value = *home;
    line.remove_prefix(5);
  } else if (!line.starts_with('/')) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') return value;
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value += line[i];
  }
  return std::nullopt;  // no closing quote
}

}  // namespace

std::optional<std::string> desktop_folder() {
  const auto home = environment("HOME");
  std::optional<std::string> desktop;
  if (const auto config = config_home()) {
    std::ifstream dirs(join_path(*config, "user-dirs.dirs"));
    for (std::string line; std::getline(dirs, line);) {
      if (auto value = desktop_line_value(line, home)) desktop = std::move(value);  // last wins
    }
  }
  if (!desktop && home) desktop = join_path(*home, "Desktop");
  return existing(desktop);
}

std::optional<std::string> roaming_data_folder() { return existing(config_home()); }

}  // namespace quillary::platform
