/*
 * Replaces a file's content by writing it to a new temporary file beside the target, flushing it
 * to disk, and then renaming it over the target in one write-through move. If the target is a
 * link, the link is resolved first, so the file it points to is replaced and the link stays. If
 * writing, flushing or the move fails, the temporary is deleted and the error is returned.
 */
#include <windows.h>

#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/temporary_files.h"
#include "platform/win32_text.h"

namespace quillary::platform {
namespace {

Error last_error() { return Error{io_error_text(static_cast<int>(GetLastError()))}; }

// "\\?\C:\x" as "C:\x", "\\?\UNC\host\x" as "\\host\x".
std::wstring without_long_prefix(std::wstring path) {
  // "\\?\UNC\host\x": substr(7) keeps "\host\x", and the added backslash makes "\\host\x".
  if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\" + path.substr(7);
  // Drops the four characters "\\?\", so "\\?\C:\x" becomes "C:\x".
  if (path.starts_with(L"\\\\?\\")) return path.substr(4);
  return path;
}

// The file a link points to, so the link itself stays. A link whose target
// is missing yet is replaced as it stands.
std::wstring link_target(const std::wstring& path) {
  const HANDLE handle =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  // 32768 wide characters is the longest extended-length path Windows allows.
  std::wstring final_path(32768, L'\0');
  const DWORD length = GetFinalPathNameByHandleW(handle, final_path.data(),
                                                 static_cast<DWORD>(final_path.size()), 0);
  CloseHandle(handle);
  // A result of 0 means the call failed, and a length at or above the buffer size means the buffer
  // was too small; either way the unresolved path is used.
  if (length == 0 || length >= final_path.size()) return path;
  final_path.resize(length);
  return without_long_prefix(final_path);
}

Status write_flushed(const File& file, std::string_view content) {
  if (auto written = write_all(file, content); !written) return written;
  // The data is flushed before the rename, so the target's name never points at content that is
  // not yet on disk.
  if (!FlushFileBuffers(file.native())) return last_error();
  return success();
}

}  // namespace

Status replace_file(const std::string& path, std::string_view content) {
  const std::wstring target = link_target(win32::widen(path));
  remove_leftovers_beside(target);
  const auto temporary = temporary_name_beside(target);
  if (!temporary) return Error{temporary.error()};
  auto created = create_new_file(temporary.value());
  if (!created) return Error{created.error()};
  Status done = write_flushed(File(created.value().release()), content);  // closed here
  const std::wstring name = win32::widen(temporary.value());
  // The move is only tried after a successful write, and it runs after the temporary's handle was
  // closed at the end of the statement above.
  if (done && !MoveFileExW(name.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    done = last_error();
  }
  // The temporary goes on any failure; DeleteFileW's own result is ignored.
  if (!done) DeleteFileW(name.c_str());
  return done;
}

}  // namespace quillary::platform
