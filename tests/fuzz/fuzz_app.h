#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "common/command_types.h"

namespace quillary::fuzz {

class FuzzApp : public AppHandle {
 public:
  bool has_window(std::string_view) const override { return true; }
  std::optional<std::string> post_close(std::string_view) override { return std::nullopt; }
};

// No folder exists, so no command body reaches a file; write_log's echo
// goes nowhere.
inline void without_folders() {
  ::setenv("HOME", "/nonexistent/quillary-fuzz", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
}

}  // namespace quillary::fuzz
