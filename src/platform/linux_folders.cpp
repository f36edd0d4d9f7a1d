#include <sys/stat.h>

#include <glib.h>

#include <cstdlib>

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

}  // namespace

std::optional<std::string> desktop_folder() {
  // GLib reads user-dirs.dirs (falling back to ~/Desktop, and to the
  // account's home when HOME is unset); reloading makes it read afresh.
  g_reload_user_special_dirs_cache();
  const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
  // An empty HOME would give a folder relative to wherever we run.
  if (desktop == nullptr || desktop[0] != '/') return std::nullopt;
  return existing(std::string(desktop));
}

std::optional<std::string> roaming_data_folder() { return existing(config_home()); }

}  // namespace quillary::platform
