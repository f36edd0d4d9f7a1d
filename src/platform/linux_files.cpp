/*
 * Implements the Linux side of the file operations with POSIX descriptors. File and FolderLock
 * close their descriptor when destroyed, and a moved-from object holds -1 so it closes nothing.
 * Reads and appends go through open_regular, which opens without blocking and refuses anything
 * that is not a regular file. lock_folder polls a non-blocking flock on the folder's descriptor
 * until kLockWait runs out. The lock is released when the FolderLock closes that descriptor.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/io_error.h"

namespace quillary::platform {

File::~File() {
  // -1, held after a move, is skipped.
  if (native_ >= 0) ::close(native_);
}

FolderLock::~FolderLock() {
  if (native_ >= 0) ::close(native_);  // and with it the lock
}

namespace {

Result<File> open_file(const std::string& path, int flags) {
  // O_CLOEXEC keeps the descriptor out of child processes, and 0666 applies only when O_CREAT
  // creates the file, less the umask.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return Error{io_error_text(errno)};
  return File(fd);
}

// Opened without waiting (a FIFO would hold the window until a writer came),
// then kept only when it is a regular file: a FIFO or a device such as
// /dev/zero is refused.
Result<File> open_regular(const std::string& path, int flags) {
  // O_NONBLOCK stops the open of a FIFO from waiting for a writer.
  auto file = open_file(path, flags | O_NONBLOCK);
  if (!file) return file;
  struct stat info;
  if (::fstat(file.value().native(), &info) != 0) return Error{io_error_text(errno)};
  // A folder is reported as EISDIR and any other non-regular file as EINVAL, both in io_error_text
  // form.
  if (S_ISDIR(info.st_mode)) return Error{io_error_text(EISDIR)};
  if (!S_ISREG(info.st_mode)) return Error{io_error_text(EINVAL)};
  ::fcntl(file.value().native(), F_SETFL, flags & O_APPEND);
  // The fcntl above sets the status flags to O_APPEND alone, which removes O_NONBLOCK and keeps
  // append mode when it was asked for.
  return file;
}

}  // namespace

Result<File> create_new_file(const std::string& path) {
  // O_EXCL with O_NOFOLLOW fails on any existing entry, including a link.
  return open_file(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
}

Result<File> open_for_append(const std::string& path) {
  return open_regular(path, O_WRONLY | O_APPEND | O_CREAT);
}

Status write_all(const File& file, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than it was offered.
    const ssize_t written = ::write(file.native(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Error{io_error_text(errno)};
    }
    // After a partial write the rest is sent again; with 10 bytes and 4 written, the next call
    // writes the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return success();
}

Status create_parent_folders(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as "a.txt" has no parent part, so there is nothing to create.
  if (folder.empty()) return success();
  std::error_code error;
  // Folders that already exist do not count as an error.
  std::filesystem::create_directories(folder, error);
  if (error) return Error{io_error_text(error.value())};
  return success();
}

Result<std::string> read_file(const std::string& path) {
  const auto file = open_regular(path, O_RDONLY);
  if (!file) return Error{file.error()};
  std::string content;
  // The file is read in 64 KiB chunks until read returns 0.
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.value().native(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error{io_error_text(errno)};
    }
    // A read of 0 bytes means end of file, so the content gathered so far is returned.
    if (got == 0) return content;
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

Result<std::optional<FolderLock>> lock_folder(const std::string& folder) {
  auto file = open_file(folder, O_RDONLY | O_DIRECTORY);
  if (!file) return Error{file.error()};
  const auto give_up = std::chrono::steady_clock::now() + kLockWait;
  // LOCK_NB returns at once, and the loop polls every millisecond instead of blocking the caller.
  while (::flock(file.value().native(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    // Errors other than contention or an interrupted call fail at once.
    if (error != EWOULDBLOCK && error != EINTR) return Error{io_error_text(error)};
    // Timing out returns an empty optional rather than an error.
    if (std::chrono::steady_clock::now() > give_up) return std::optional<FolderLock>();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // release hands the descriptor to FolderLock, so File's destructor does not close it and drop
  // the lock.
  return std::optional<FolderLock>(FolderLock(file.value().release()));
}

bool exists(const std::string& path) {
  struct stat info;
  // stat follows links, so a link whose target is missing counts as absent.
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace quillary::platform
