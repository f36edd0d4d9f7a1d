#include <fstream>
#include <iterator>

#include "common/command_line.h"
#include "platform/platform.h"

namespace quillary::platform {

std::vector<std::string> arguments() {
  // /proc keeps the arguments as the program got them, NUL after each.
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  return split_nul_terminated(bytes);
}

}  // namespace quillary::platform
