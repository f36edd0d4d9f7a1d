#pragma once

#include <string>

namespace quillary {

// A system error as the commands report it: the system's description, then
// " (os error N)".
std::string io_error_text(int error_number);

}  // namespace quillary
