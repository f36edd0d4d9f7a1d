/*
 * Wraps Win32 file handles for the shared File type: it opens, reads, appends and writes files
 * with every sharing mode allowed, and makes a path's missing parent folders from the top down.
 * Paths arrive as UTF-8 and are widened for each call. A failure turns GetLastError into
 * io_error_text's message.
 */
#include <windows.h>

#include <algorithm>

#include "platform/file_io.h"
#include "platform/io_error.h"
#include "platform/win32_text.h"

namespace quillary {

File::~File() {
  if (native_ != kNoFile) CloseHandle(native_);
}

namespace {

Error last_error() { return Error{io_error_text(static_cast<int>(GetLastError()))}; }

// Others may read, write or delete the file while it is open, as on Linux.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Result<File> open_file(const std::string& path, DWORD access, DWORD disposition) {
  const HANDLE handle = CreateFileW(win32::widen(path).c_str(), access, kShareAll, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  return File(handle);
}

bool is_folder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Where the folder part of a path ends: before its last separator, none
// for a bare name or a root.
std::wstring parent_of(std::wstring path) {
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return {};
  return path.substr(0, separator + 1);
}

// Each missing folder from the top down; an existing folder is fine, a file
// in its place is not.
DWORD create_folders(const std::wstring& folder) {
  if (folder.empty()) return ERROR_SUCCESS;
  if (CreateDirectoryW(folder.c_str(), nullptr)) return ERROR_SUCCESS;
  DWORD error = GetLastError();
  if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND) {
    const std::wstring parent = parent_of(folder);
    if (parent.empty() || parent == folder) return error;
    if (const DWORD above = create_folders(parent); above != ERROR_SUCCESS) return above;
    if (CreateDirectoryW(folder.c_str(), nullptr)) return ERROR_SUCCESS;
    error = GetLastError();
  }
  // Any other error, such as the folder already being there, is forgiven only when a folder now
  // stands at the path.
  return is_folder(folder) ? ERROR_SUCCESS : error;
}

}  // namespace

Result<File> create_file(const std::string& path) {
  // CREATE_ALWAYS makes the file, or empties one that exists.
  return open_file(path, GENERIC_WRITE, CREATE_ALWAYS);
}

Result<File> open_for_append(const std::string& path) {
  // OPEN_ALWAYS makes a missing file; with only FILE_APPEND_DATA access, every write lands at the
  // end.
  return open_file(path, FILE_APPEND_DATA, OPEN_ALWAYS);
}

Status write_all(const File& file, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a DWORD count, so large input goes out in pieces of at most 1 GiB. Each pass
    // drops only what was actually written.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file.native(), bytes.data(), chunk, &written, nullptr)) return last_error();
    bytes.remove_prefix(written);
  }
  return success();
}

Status create_parent_folders(const std::string& path) {
  const DWORD error = create_folders(parent_of(win32::widen(path)));
  if (error != ERROR_SUCCESS) return Error{io_error_text(static_cast<int>(error))};
  return success();
}

Result<std::string> read_file(const std::string& path) {
  const auto file = open_file(path, GENERIC_READ, OPEN_EXISTING);
  if (!file) return Error{file.error()};
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.value().native(), buffer, sizeof buffer, &got, nullptr)) {
      return last_error();
    }
    // A successful read of zero bytes marks the end of the file.
    if (got == 0) return content;
    content.append(buffer, got);
  }
}

bool path_exists(const std::string& path) {
  // Opening for no access follows links and also takes folders.
  const HANDLE handle = CreateFileW(win32::widen(path).c_str(), 0, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

}  // namespace quillary
