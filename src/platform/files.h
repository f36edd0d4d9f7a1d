#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/result.h"

// Whole-file operations of the commands. Failures are I/O error texts. None
// waits on what is not a regular file (a FIFO, a device): it is refused.
namespace quillary::platform {

// The system's handle of an open file.
#ifdef _WIN32
using NativeFile = void*;  // HANDLE
inline const NativeFile kNoFile = reinterpret_cast<void*>(-1);
#else
using NativeFile = int;  // descriptor
inline constexpr NativeFile kNoFile = -1;
#endif

// Owns an open file or folder.
class File {
 public:
  explicit File(NativeFile native) : native_(native) {}
  File(File&& other) noexcept : native_(other.release()) {}
  File& operator=(File&&) = delete;
  ~File();
  NativeFile native() const { return native_; }
  NativeFile release() { return std::exchange(native_, kNoFile); }

 private:
  NativeFile native_;
};

// Holds a folder's lock until it goes.
class FolderLock {
 public:
  explicit FolderLock(NativeFile native) : native_(native) {}
  FolderLock(FolderLock&& other) noexcept : native_(std::exchange(other.native_, kNoFile)) {}
  FolderLock& operator=(FolderLock&&) = delete;
  ~FolderLock();

 private:
  NativeFile native_;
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
// content. A regular file that may not be written is refused as a write to
// it would be (the rename alone would ignore its mode). A link is followed, also one whose target
// is still missing: the target is written and the link stays. Temporary files that an earlier,
// killed writer left beside the target are removed, so the caller must hold
// the lock of the file's folder.
Status replace_file(const std::string& path, std::string_view content);

// How long a lock waits for another holder. A holder reads and writes one
// small file, in milliseconds; one that keeps the lock for longer is stuck,
// and the window waits meanwhile, so the wait stays short.
inline constexpr std::chrono::milliseconds kLockWait{1000};

// An exclusive advisory lock on a folder, shared by every process that asks
// for it, held until the value goes. Nothing when another holder kept it for
// all of kLockWait.
Result<std::optional<FolderLock>> lock_folder(const std::string& folder);

// Whether anything stands at `path`, a link counting as what it points to.
bool exists(const std::string& path);

}  // namespace quillary::platform
