/*
 * Wraps POSIX descriptors in the move-only File and builds whole-file create, append, write and
 * read helpers on it, reporting every failure as the shared I/O error text.
 */
#include "common/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/io_error.h"

namespace quillary {

File::~File() {
  // A moved-from File holds -1, so only the last owner closes the descriptor.
  if (fd_ >= 0) ::close(fd_);
}

namespace {

Result<File> open_file(const std::string& path, int flags) {
  // O_CLOEXEC keeps the descriptor out of programs this process executes; 0666 is narrowed by the
  // umask.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return Error{io_error_text(errno)};
  return File(fd);
}

}  // namespace

Result<File> create_file(const std::string& path) {
  return open_file(path, O_WRONLY | O_CREAT | O_TRUNC);
}

Result<File> open_for_append(const std::string& path) {
  return open_file(path, O_WRONLY | O_APPEND | O_CREAT);
}

Status write_all(const File& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file.fd(), bytes.data(), bytes.size());
    if (written < 0) {
      // A write interrupted by a signal is retried rather than reported.
      if (errno == EINTR) continue;
      return Error{io_error_text(errno)};
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return success();
}

Status create_parent_folders(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return success();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Error{io_error_text(error.value())};
  return success();
}

Result<std::string> read_file(const std::string& path) {
  const auto file = open_file(path, O_RDONLY);
  if (!file) return Error{file.error()};
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.value().fd(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error{io_error_text(errno)};
    }
    // A read of 0 bytes is the end of the file, so an empty file gives an empty string.
    if (got == 0) return content;
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace quillary
