/*
 * Replaces a file's content by writing a fresh temporary file beside the final target of any link,
 * flushing it, and moving it over the target in one step, so links keep pointing where they did.
 * On a failure the temporary file is deleted and the target stays as it was.
 */
#include <windows.h>

#include "platform/file_io.h"
#include "platform/file_replace.h"
#include "platform/io_error.h"
#include "platform/win32_text.h"

namespace quillary {
namespace {

Error last_error() { return Error{io_error_text(static_cast<int>(GetLastError()))}; }

// The file a link points to, so the link itself stays.
std::wstring link_target(const std::wstring& path) {
  const HANDLE handle = CreateFileW(path.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  std::wstring final_path(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, final_path.data(),
                                           static_cast<DWORD>(final_path.size()), 0);
  // When the buffer is too small the call returns the length it needs, so the buffer grows to that
  // length and the call is made again.
  if (length >= final_path.size()) {
    final_path.resize(length);
    length = GetFinalPathNameByHandleW(handle, final_path.data(), length, 0);
  }
  CloseHandle(handle);
  // A length of zero, or one still too large, falls back to the path as given.
  if (length == 0 || length >= final_path.size()) return path;
  final_path.resize(length);
  return final_path;
}

Status write_flushed(const File& file, std::string_view content) {
  if (auto written = write_all(file, content); !written) return written;
  if (!FlushFileBuffers(file.native())) return last_error();
  return success();
}

}  // namespace

Status replace_file(const std::string& path, std::string_view content) {
  const std::wstring target = link_target(win32::widen(path));
  const auto temporary = temporary_name_beside(win32::narrow(target));
  if (!temporary) return Error{temporary.error()};
  const std::wstring name = win32::widen(temporary.value());
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  // The File temporary closes the handle at the end of this statement, before the move needs the
  // name free.
  Status done = write_flushed(File(handle), content);
  if (done && !MoveFileExW(name.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    done = last_error();
  }
  if (!done) DeleteFileW(name.c_str());
  return done;
}

}  // namespace quillary
