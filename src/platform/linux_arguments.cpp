#include <fstream>
#include <iterator>

#include "platform/platform.h"
#include "common/utf8.h"

namespace quillary::platform {

std::vector<std::string> arguments() {
  // /proc keeps the arguments as the program got them, NUL after each.
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::string> list;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
    list.push_back(to_valid_utf8(std::string_view(bytes).substr(start, end - start)));
  }
  if (!list.empty()) list.erase(list.begin());  // the program's own path
  return list;
}

}  // namespace quillary::platform
