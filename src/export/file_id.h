#pragma once

#include <string>

#include "common/result.h"

namespace quillary {

// A fresh random version-4 UUID in its 36-character lower-case form; it names
// every exported file.
Result<std::string> new_file_id();

}  // namespace quillary
