#pragma once

#include <optional>
#include <string_view>

#include "common/command_types.h"

namespace quillary {

// The handler of the program's commands: reads the named arguments,
// runs the body and answers once. Nothing for any other name.
std::optional<Answer> dispatch(std::string_view name, const Payload& payload, AppHandle& app);

}  // namespace quillary
