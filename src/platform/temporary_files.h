#pragma once

#include <filesystem>
#include <string>

#include "common/result.h"

// The temporary file a replace writes beside its target and renames over
// it, on every system.
namespace quillary::platform {

// "<target>.<16 random hex digits>.tmp"
Result<std::string> temporary_name_beside(const std::filesystem::path& target);

// Removes what a writer killed between creating and renaming its temporary
// file left beside `target`.
void remove_leftovers_beside(const std::filesystem::path& target);

}  // namespace quillary::platform
