/*
 * Formats an error number as its system text plus " (os error N)".
 */
#include "io_error.h"

#include <cstring>

namespace quillary {

std::string io_error_text(int error_number) {
  return std::string(std::strerror(error_number)) + " (os error " + std::to_string(error_number) +
         ")";
}

}  // namespace quillary
