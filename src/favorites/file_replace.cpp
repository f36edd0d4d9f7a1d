/*
 * Replaces a file's content by writing a temporary file beside the file a link resolves to, then
 * renaming it over that file. replace_file resolves the path, draws a random temporary name,
 * creates that name exclusively, copies the permission bits of the existing regular file, and
 * writes and syncs the content. It renames only after the file handle has closed. Any failure
 * removes the temporary file and returns the error.
 */
#include "favorites/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "common/file_io.h"
#include "common/io_error.h"
#include "platform/platform.h"

namespace quillary {
namespace {

// The file a link points to, so the link itself stays.
std::string link_target(const std::string& path) {
  // realpath needs a buffer of PATH_MAX bytes.
  char resolved[PATH_MAX];
  // When resolution fails, for example because the path does not exist yet, the path is used as
  // given.
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return path;
}

// The name becomes "<target>.<16 hex digits>.tmp", and it fails when no random bytes can be drawn.
Result<std::string> temporary_name(const std::string& target) {
  std::array<std::uint8_t, 8> bytes;
  if (auto drawn = platform::random_bytes(bytes); !drawn) return Error{drawn.error()};
  constexpr char digits[] = "0123456789abcdef";
  std::string name = target + ".";
  // Each byte gives two digits, high nibble first; 0xA7 gives "a7".
  for (const auto byte : bytes) name += {digits[byte >> 4], digits[byte & 0x0F]};
  return name + ".tmp";
}

Status write_synced(const File& file, std::string_view content) {
  if (auto written = write_all(file, content); !written) return written;
  if (::fsync(file.fd()) != 0) return Error{io_error_text(errno)};
  return success();
}

}  // namespace

Status replace_file(const std::string& path, std::string_view content) {
  const std::string target = link_target(path);
  const auto temporary = temporary_name(target);
  if (!temporary) return Error{temporary.error()};
  const std::string& name = temporary.value();
  // O_EXCL makes the open fail rather than reuse a file that already has this name.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Error{io_error_text(errno)};
  Status done = success();
  {
    const File file(fd);
    struct stat earlier;
    // Only an existing regular file passes on its mode; otherwise the file keeps 0666 less the
    // umask.
    if (::stat(target.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode)) {
      ::fchmod(file.fd(), earlier.st_mode & 07777);
    }
    // The sync comes before the rename, so the new name never points at unwritten data.
    done = write_synced(file, content);
  }
  // File has closed at the end of the block above, so the rename sees a closed file.
  if (done && ::rename(name.c_str(), target.c_str()) != 0) done = Error{io_error_text(errno)};
  if (!done) ::unlink(name.c_str());
  return done;
}

}  // namespace quillary
