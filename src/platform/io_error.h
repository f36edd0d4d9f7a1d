#pragma once

#include <string>

namespace quillary {

// A system error as the commands report it: the system's description in
// English, then " (os error N)". N is an errno value on Linux and a
// GetLastError() code on Windows.
std::string io_error_text(int error_number);

}  // namespace quillary
