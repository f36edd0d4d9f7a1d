#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/temporary_files.h"

namespace quillary::platform {
namespace {

namespace fs = std::filesystem;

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

Status write_synced(const File& file, std::string_view content) {
  if (auto written = write_all(file, content); !written) return written;
  if (::fsync(file.native()) != 0) return Error{io_error_text(errno)};
  return success();
}

// The rename would go over a file whatever its mode: a file that we may not
// write is refused as a write to it would be, and stays as it was.
Status writable_or_missing(const fs::path& target) {
  struct stat info;
  if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return success();
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Error{io_error_text(errno)};
  ::close(fd);
  return success();
}

}  // namespace

Status replace_file(const std::string& path, std::string_view content) {
  const fs::path target = link_target(path);
  if (auto writable = writable_or_missing(target); !writable) return writable;
  remove_leftovers_beside(target);
  const auto temporary = temporary_name_beside(target);
  if (!temporary) return Error{temporary.error()};
  const std::string& name = temporary.value();
  auto created = create_new_file(name);
  if (!created) return Error{created.error()};
  Status done = success();
  {
    const File file = std::move(created.value());
    struct stat earlier;
    if (::stat(target.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode)) {
      ::fchmod(file.native(), earlier.st_mode & 07777);
    }
    done = write_synced(file, content);
  }
  if (done && ::rename(name.c_str(), target.c_str()) != 0) done = Error{io_error_text(errno)};
  if (!done) ::unlink(name.c_str());
  return done;
}

}  // namespace quillary::platform
