#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillary {

// The argument after the first one that is exactly `word`, if that one has a
// successor. Later occurrences are never looked at.
std::optional<std::string_view> value_after(std::span<const std::string> arguments,
                                            std::string_view word);

}  // namespace quillary
