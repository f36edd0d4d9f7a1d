#pragma once

#include <string>
#include <string_view>

namespace quillary::tools {

// A content-security-policy source for a script: "'sha256-" + Base64 of the
// SHA-256 digest of `bytes` + "'".
std::string script_digest(std::string_view bytes);

}  // namespace quillary::tools
