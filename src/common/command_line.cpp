/*
 * Splits a NUL-terminated argument list and finds the value that follows an option word.
 */
#include "common/command_line.h"

#include <algorithm>

namespace quillary {

std::vector<std::string> split_nul_terminated(std::string_view bytes) {
  std::vector<std::string> list;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string_view::npos;
       start = end + 1) {
    list.emplace_back(bytes.substr(start, end - start));
  }
  // Drops the program path; without any NUL the list stays empty. For "prog", NUL, "--open", NUL,
  // "x", NUL this leaves "--open", "x".
  if (!list.empty()) list.erase(list.begin());
  return list;
}

std::optional<std::string_view> value_after(std::span<const std::string> arguments,
                                            std::string_view word) {
  const auto found = std::find(arguments.begin(), arguments.end(), word);
  if (found == arguments.end() || found + 1 == arguments.end()) return std::nullopt;
  return *(found + 1);
}

}  // namespace quillary
