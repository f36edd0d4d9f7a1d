#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "common/result.h"

namespace quillary {

// Echoes the message on standard output and appends it, time-stamped, to
// app.log on the desktop.
Status write_log(std::string_view message);

// "[<whole seconds since 1970>] <message>\n"; fails for a time before 1970.
Result<std::string> log_entry(std::chrono::system_clock::time_point now, std::string_view message);

}  // namespace quillary
