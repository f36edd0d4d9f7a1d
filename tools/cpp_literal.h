#pragma once

#include <ostream>
#include <string_view>

namespace quillary::tools {

// Writes `bytes` as adjacent C++ string literals, a line each: printable
// ASCII as it is, every other byte as a three-digit octal escape, so no
// escape can swallow the character after it.
void write_string_literal(std::ostream& out, std::string_view bytes);

}  // namespace quillary::tools
