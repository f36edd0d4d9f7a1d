#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "common/result.h"

// Whole-file operations of the commands. Failures are I/O error texts.
namespace quillary {

// Owns an open file descriptor.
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

// Creates the file, or empties an existing one.
Result<File> create_file(const std::string& path);

// Opens the file for appending, creating it when missing; never truncates.
Result<File> open_for_append(const std::string& path);

// Writes every byte, going on after partial writes.
Status write_all(const File& file, std::string_view bytes);

// Creates the folder that will hold `path`, with its missing parents.
Status create_parent_folders(const std::string& path);

// The whole content of a file.
Result<std::string> read_file(const std::string& path);

}  // namespace quillary
