#include "platform/platform.h"

// Writes each argument followed by a NUL byte.
int main() {
  for (const auto& argument : quillary::platform::arguments()) {
    quillary::platform::write_stdout(argument);
    quillary::platform::write_stdout(std::string_view("\0", 1));
  }
}
