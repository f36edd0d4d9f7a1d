#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/io_error.h"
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

// HOME, else the account's home from the password database, as GLib finds
// it (GLib itself keeps the first answer for the whole process).
std::optional<std::string> home_folder() {
  if (auto home = environment("HOME")) return home;
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
    return std::nullopt;
  }
  return std::string(found->pw_dir);
}

// XDG_CONFIG_HOME counts only when absolute, as the base-directory rules say.
// The home must exist: it is never made here.
std::optional<std::string> config_home() {
  if (auto config = environment("XDG_CONFIG_HOME"); config && config->front() == '/') {
    return config;
  }
  if (auto home = existing(home_folder())) return join_path(*home, ".config");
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

std::optional<std::string> roaming_data_folder() { return config_home(); }

// The base-directory rules: a missing base folder is made, private to the
// user, before the first write.
Status create_roaming_data_folder(const std::string& folder) {
  std::filesystem::path made;
  for (const auto& part : std::filesystem::path(folder)) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return Error{io_error_text(errno)};
  }
  if (!is_folder(folder)) return Error{io_error_text(ENOTDIR)};
  return success();
}

}  // namespace quillary::platform
