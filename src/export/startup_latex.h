#pragma once

#include <span>
#include <string>

namespace quillary {

// The formula the caller passed after the word `latex`, unchanged; empty
// when there is none. Never fails.
std::string get_startup_latex(std::span<const std::string> arguments);

}  // namespace quillary
