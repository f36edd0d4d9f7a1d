#include "common/command_line.h"

#include <algorithm>

namespace quillary {

std::optional<std::string_view> value_after(std::span<const std::string> arguments,
                                            std::string_view word) {
  const auto found = std::find(arguments.begin(), arguments.end(), word);
  if (found == arguments.end() || found + 1 == arguments.end()) return std::nullopt;
  return *(found + 1);
}

}  // namespace quillary
