/*
 * Copies what value_after finds after the word latex, or gives an empty string.
 */
#include "export/startup_latex.h"

#include "common/command_line.h"

namespace quillary {

std::string get_startup_latex(std::span<const std::string> arguments) {
  return std::string(value_after(arguments, "latex").value_or(""));
}

}  // namespace quillary
