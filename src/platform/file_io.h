#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "common/result.h"

// Whole-file operations of the commands. Failures are I/O error texts.
namespace quillary {

// The system's handle of an open file.
#ifdef _WIN32
using NativeFile = void*;  // HANDLE
inline const NativeFile kNoFile = reinterpret_cast<void*>(-1);
#else
using NativeFile = int;  // descriptor
inline constexpr NativeFile kNoFile = -1;
#endif

// Owns an open file.
class File {
 public:
  explicit File(NativeFile native) : native_(native) {}
  File(File&& other) noexcept : native_(std::exchange(other.native_, kNoFile)) {}
  File& operator=(File&&) = delete;
  ~File();
  NativeFile native() const { return native_; }

 private:
  NativeFile native_;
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

// Whether anything stands at `path`, a link counting as what it points to.
bool path_exists(const std::string& path);

}  // namespace quillary
