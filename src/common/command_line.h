#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillary {

// The arguments of a list that ends each one with a NUL (as Linux keeps the
// process's own in /proc), without the first, the program's path. Bytes
// after the last NUL end no argument and are dropped.
std::vector<std::string> split_nul_terminated(std::string_view bytes);

// The argument after the first one that is exactly `word`, if that one has a
// successor. Later occurrences are never looked at.
std::optional<std::string_view> value_after(std::span<const std::string> arguments,
                                            std::string_view word);

}  // namespace quillary
