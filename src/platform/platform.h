#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

// What the commands need of the operating system. Everything is read afresh
// at each call: nothing is cached between commands.
namespace quillary::platform {

// The user's desktop folder; nothing when it is not known or does not exist.
// Never created.
std::optional<std::string> desktop_folder();

// The user's roaming per-user data folder; nothing when it does not exist.
// Never created.
std::optional<std::string> roaming_data_folder();

// The process's arguments without the program's own path, as UTF-8 text.
std::vector<std::string> arguments();

// Fills `out` from the operating system's random generator; the I/O error
// text on failure.
Status random_bytes(std::span<std::uint8_t> out);

// Standard output and error: each call hands its text to the system at once.
// What cannot be written (no stream, a reader that has gone) is dropped.
void write_stdout(std::string_view text);
void write_stderr(std::string_view text);

// `folder` and `name` joined by the platform's rules.
std::string join_path(std::string_view folder, std::string_view name);

}  // namespace quillary::platform
