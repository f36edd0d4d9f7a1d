#pragma once

#include <string>
#include <string_view>

namespace quillary {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Replaces each invalid sequence with U+FFFD, so the text can travel as a
// JSON string.
std::string to_valid_utf8(std::string_view bytes);

// Removes the Unicode White_Space characters at both ends; inner ones stay.
std::string_view trim_white_space(std::string_view text);

}  // namespace quillary
