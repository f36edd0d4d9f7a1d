#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "common/io_error.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace quillary::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTagDigits = 16;
constexpr std::string_view kTemporarySuffix = ".tmp";

// Where a write of `path` lands: the end of its chain of links, which need
// not exist yet. A chain too long to follow ends where it was given up.
fs::path link_target(const std::string& path) {
  fs::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error))) break;
    const fs::path next = fs::read_symlink(at, error);
    if (error) break;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return at;
}

// "<target>.<16 hex digits>.tmp"
bool is_temporary_of(const std::string& name, const std::string& target_name) {
  const std::size_t size = target_name.size() + 1 + kTagDigits + kTemporarySuffix.size();
  if (name.size() != size || !name.starts_with(target_name + ".") ||
      !name.ends_with(kTemporarySuffix))
    return false;
  const std::string_view tag = std::string_view(name).substr(target_name.size() + 1, kTagDigits);
  return tag.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// What a writer killed between creating and renaming its temporary file left.
void remove_leftovers(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string target_name = target.filename().string();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    if (is_temporary_of(name, target_name) && fs::is_regular_file(it->symlink_status(ignored)))
      fs::remove(it->path(), ignored);
  }
}

Result<std::string> temporary_name(const fs::path& target) {
  std::array<std::uint8_t, kTagDigits / 2> bytes;
  if (auto drawn = random_bytes(bytes); !drawn) return Error{drawn.error()};
  constexpr char digits[] = "0123456789abcdef";
  std::string name = target.string() + ".";
  for (const auto byte : bytes) name += {digits[byte >> 4], digits[byte & 0x0F]};
  return name + std::string(kTemporarySuffix);
}

Status write_synced(const File& file, std::string_view content) {
  if (auto written = write_all(file, content); !written) return written;
  if (::fsync(file.fd()) != 0) return Error{io_error_text(errno)};
  return success();
}

}  // namespace

Status replace_file(const std::string& path, std::string_view content) {
  const fs::path target = link_target(path);
  remove_leftovers(target);
  const auto temporary = temporary_name(target);
  if (!temporary) return Error{temporary.error()};
  const std::string& name = temporary.value();
  auto created = create_new_file(name);
  if (!created) return Error{created.error()};
  Status done = success();
  {
    const File file = std::move(created.value());
    struct stat earlier;
    if (::stat(target.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode)) {
      ::fchmod(file.fd(), earlier.st_mode & 07777);
    }
    done = write_synced(file, content);
  }
  if (done && ::rename(name.c_str(), target.c_str()) != 0) done = Error{io_error_text(errno)};
  if (!done) ::unlink(name.c_str());
  return done;
}

}  // namespace quillary::platform
