/*
 * Names and clears the temporary files that a replace writes beside its target. A name is the
 * target, a dot, 16 lowercase hex digits from 8 random bytes, and .tmp. The cleaner removes only
 * regular files that have exactly that shape for the same target.
 */
#include "platform/temporary_files.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "common/path_text.h"
#include "platform/platform.h"

namespace quillary::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTagDigits = 16;
constexpr std::string_view kTemporarySuffix = ".tmp";

bool is_temporary_of(const std::string& name, const std::string& target_name) {
  // For "notes.txt" the only size that can match is 9 + 1 + 16 + 4 = 30.
  const std::size_t size = target_name.size() + 1 + kTagDigits + kTemporarySuffix.size();
  if (name.size() != size || !name.starts_with(target_name + ".") ||
      !name.ends_with(kTemporarySuffix))
    return false;
  const std::string_view tag = std::string_view(name).substr(target_name.size() + 1, kTagDigits);
  return tag.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

void remove_leftovers_beside(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string target_name = text_of(target.filename());
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = text_of(it->path().filename());
    std::error_code ignored;
    // symlink_status keeps a matching link from being followed, so only a real regular file is
    // removed; a removal that fails is passed over.
    if (is_temporary_of(name, target_name) && fs::is_regular_file(it->symlink_status(ignored)))
      fs::remove(it->path(), ignored);
  }
}

Result<std::string> temporary_name_beside(const fs::path& target) {
  std::array<std::uint8_t, kTagDigits / 2> bytes;
  if (auto drawn = random_bytes(bytes); !drawn) return Error{drawn.error()};
  constexpr char digits[] = "0123456789abcdef";
  std::string name = text_of(target) + ".";
  for (const auto byte : bytes) name += {digits[byte >> 4], digits[byte & 0x0F]};
  return name + std::string(kTemporarySuffix);
}

}  // namespace quillary::platform
