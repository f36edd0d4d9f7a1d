#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/win32_text.h"

namespace quillary::platform {

File::~File() {
  if (native_ != kNoFile) CloseHandle(native_);
}

FolderLock::~FolderLock() {
  if (native_ == kNoFile) return;
  ReleaseMutex(native_);
  CloseHandle(native_);
}

namespace {

Error system_error(DWORD code) { return Error{io_error_text(static_cast<int>(code))}; }
Error last_error() { return system_error(GetLastError()); }

// Others may read, write or delete the file while it is open, as on Linux.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Result<File> open_file(const std::string& path, DWORD access, DWORD disposition, DWORD flags) {
  const HANDLE handle = CreateFileW(win32::widen(path).c_str(), access, kShareAll, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  return File(handle);
}

// Opening never waits here (a pipe either connects or fails), but a pipe,
// a console or a device such as NUL is no file to read or append to.
Result<File> open_regular(const std::string& path, DWORD access, DWORD disposition) {
  auto file = open_file(path, access, disposition, 0);
  if (file && GetFileType(file.value().native()) != FILE_TYPE_DISK) {
    return system_error(ERROR_INVALID_FUNCTION);
  }
  return file;
}

bool is_folder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Where the folder part of a path ends: before its last separator, none
// for a bare name.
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
  return is_folder(folder) ? ERROR_SUCCESS : error;
}

// One name per folder, whichever way the path spells it: the final path,
// upper-cased as the file system compares names, hashed (FNV-1a).
std::wstring lock_name(HANDLE folder) {
  std::wstring path(32768, L'\0');
  const DWORD length =
      GetFinalPathNameByHandleW(folder, path.data(), static_cast<DWORD>(path.size()), 0);
  path.resize(length < path.size() ? length : 0);
  CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const wchar_t c : path) hash = (hash ^ static_cast<std::uint16_t>(c)) * 0x100000001b3;
  wchar_t name[64];
  swprintf(name, 64, L"Local\\quillary-folder-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace

Result<File> create_new_file(const std::string& path) {
  // A link is a thing that stands there: it is not followed.
  return open_file(path, GENERIC_WRITE, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT);
}

Result<File> open_for_append(const std::string& path) {
  return open_regular(path, FILE_APPEND_DATA, OPEN_ALWAYS);
}

Status write_all(const File& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file.native(), bytes.data(), chunk, &written, nullptr)) return last_error();
    bytes.remove_prefix(written);
  }
  return success();
}

Status create_parent_folders(const std::string& path) {
  const DWORD error = create_folders(parent_of(win32::widen(path)));
  if (error != ERROR_SUCCESS) return system_error(error);
  return success();
}

Result<std::string> read_file(const std::string& path) {
  const auto file = open_regular(path, GENERIC_READ, OPEN_EXISTING);
  if (!file) return Error{file.error()};
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.value().native(), buffer, sizeof buffer, &got, nullptr)) {
      return last_error();
    }
    if (got == 0) return content;
    content.append(buffer, got);
  }
}

// A named mutex per folder: Windows keeps no lock on a folder itself.
Result<std::optional<FolderLock>> lock_folder(const std::string& folder) {
  const auto opened = open_file(folder, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (!opened) return Error{opened.error()};
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, lock_name(opened.value().native()).c_str());
  if (mutex == nullptr) return last_error();
  // A holder that died left it abandoned, and so free.
  const DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(kLockWait.count()));
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    return std::optional<FolderLock>(FolderLock(mutex));
  }
  const DWORD error = GetLastError();
  CloseHandle(mutex);
  if (waited == WAIT_TIMEOUT) return std::optional<FolderLock>();
  return system_error(error);
}

bool exists(const std::string& path) {
  // Opening for no access follows links and also takes folders.
  return open_file(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS).ok();
}

}  // namespace quillary::platform
