#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "common/result.h"

// Whole-file operations of the commands. Failures are I/O error texts. None
// waits on what is not a regular file (a FIFO, a device): it is refused.
namespace quillary::platform {

// Owns an open file or folder.
class File {
 public:
  explicit File(int fd) : fd_(fd) {}
  File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  File& operator=(File&&) = delete;
  ~File();
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Creates a new file; fails when anything stands at `path` already, a link
// included, so a planted link is never followed.
Result<File> create_new_file(const std::string& path);

// Opens a regular file for appending, creating it when missing; never
// truncates.
Result<File> open_for_append(const std::string& path);

// Writes every byte, going on after partial writes.
Status write_all(const File& file, std::string_view bytes);

// The whole content of a regular file.
Result<std::string> read_file(const std::string& path);

// Creates the folder that will hold `path`, with its missing parents.
Status create_parent_folders(const std::string& path);

// Replaces the file's whole content through a temporary file beside it that
// is renamed over it, so a failed or interrupted write keeps the earlier
// content. A link is followed, also one whose target is still missing: the
// target is written and the link stays. Temporary files that an earlier,
// killed writer left beside the target are removed, so the caller must hold
// the lock of the file's folder.
Status replace_file(const std::string& path, std::string_view content);

// An exclusive advisory lock on a folder, shared by every process that asks
// for it, held until the value goes. Waits a few seconds for another holder
// at most, then fails.
Result<File> lock_folder(const std::string& folder);

}  // namespace quillary::platform
