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

// Where the user's roaming per-user data folder is, whether or not it exists
// yet (Linux: the XDG config home); nothing when the system knows none
// (Windows: the known folder is missing; Linux: no home folder). Never
// created here.
std::optional<std::string> roaming_data_folder();

// Makes that folder before a write where the system's rules make a missing
// one (Linux: with its missing parents, mode 0700); an existing folder is
// fine. The I/O error text on failure.
Status create_roaming_data_folder(const std::string& folder);

// The process's arguments without the program's own path, as the system
// gave them: on Linux their bytes, which a folder must keep, so they may not
// be UTF-8; on Windows the command line split by the system's rules, as
// UTF-8 with an unpaired surrogate as U+FFFD.
std::vector<std::string> arguments();

// Fills `out` from the operating system's random generator; the I/O error
// text on failure.
Status random_bytes(std::span<std::uint8_t> out);

// Opens /dev/null (or the platform's like) on each standard stream the
// process was started without, before anything else can take its place:
// otherwise the first file or socket opened would receive our output.
void open_missing_standard_streams();

// Standard output and error: each call hands its text to the system at once.
// What cannot be written (no stream, a reader that has gone) is dropped.
void write_stdout(std::string_view text);
void write_stderr(std::string_view text);

// `folder` and `name` joined by the platform's rules.
std::string join_path(std::string_view folder, std::string_view name);

}  // namespace quillary::platform
