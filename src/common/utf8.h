#pragma once

#include <string>
#include <string_view>

namespace quillary {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Replaces each invalid sequence with U+FFFD, so the text can travel as a
// JSON string.
std::string to_valid_utf8(std::string_view bytes);

// Appends one code point in UTF-8.
void append_utf8(std::string& out, char32_t code);

// UTF-16 (as Windows hands out text) to UTF-8; an unpaired surrogate
// becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

// Removes the Unicode White_Space characters at both ends; inner ones stay.
std::string_view trim_white_space(std::string_view text);

}  // namespace quillary
