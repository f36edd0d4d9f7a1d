#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace quillary {

// Replaces the file's whole content through a temporary file beside it that
// is renamed over it, so a failed or interrupted write keeps the earlier
// content. A link is followed: the file it points to is replaced.
Status replace_file(const std::string& path, std::string_view content);

}  // namespace quillary
