#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "text_files.h"

// A temporary home for one test: HOME and the XDG base folders point into it,
// and everything is removed (and the environment put back) afterwards.
// GLib keeps the first home it sees for the whole process (its ~/Desktop
// fallback uses it); CTest runs each test in a process of its own.
class TestHome {
 public:
  TestHome() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillary-test-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    home_ = root_ / "home";
    std::filesystem::create_directories(home_ / ".config");
    set("HOME", home_);
    set("XDG_CONFIG_HOME", home_ / ".config");
    set("XDG_DATA_HOME", home_ / ".local/share");
    set("XDG_CACHE_HOME", home_ / ".cache");
    set("XDG_STATE_HOME", home_ / ".local/state");
    set("XDG_RUNTIME_DIR", root_ / "runtime");
  }
  ~TestHome() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& home() const { return home_; }
  std::filesystem::path desktop() const { return home_ / "Desktop"; }
  std::filesystem::path favorites_file() const {
    return home_ / ".config" / "Varnelle" / "favorite.json";
  }

  std::filesystem::path make_desktop() const {
    std::filesystem::create_directories(desktop());
    return desktop();
  }

  void set(const std::string& name, const std::filesystem::path& value) {
    saved_.try_emplace(name, previous(name));
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) {
    saved_.try_emplace(name, previous(name));
    ::unsetenv(name.c_str());
  }

 private:
  static std::optional<std::string> previous(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  std::filesystem::path root_, home_;
  std::map<std::string, std::optional<std::string>> saved_;
};
