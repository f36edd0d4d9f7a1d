#include "common/io_error.h"

#include <locale.h>
#include <string.h>

namespace quillary {

std::string io_error_text(int error_number) {
  // The C locale's wording, whatever locale the toolkit set: the same text
  // on every machine, and never bytes of a legacy encoding.
  static const locale_t c_messages = newlocale(LC_MESSAGES_MASK, "C", nullptr);
  return std::string(strerror_l(error_number, c_messages)) + " (os error " +
         std::to_string(error_number) + ")";
}

}  // namespace quillary
