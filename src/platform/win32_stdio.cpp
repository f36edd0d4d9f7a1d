#include <windows.h>

#include <algorithm>

#include "platform/platform.h"

namespace quillary::platform {
namespace {

// A GUI program has standard handles only when its caller handed it some.
void write_dropping(DWORD which, std::string_view text) {
  const DWORD saved_error = GetLastError();
  const HANDLE handle = GetStdHandle(which);
  while (handle != nullptr && handle != INVALID_HANDLE_VALUE && !text.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, text.data(), chunk, &written, nullptr)) break;  // dropped
    text.remove_prefix(written);
  }
  SetLastError(saved_error);
}

}  // namespace

// Windows hands a new handle of a file or socket no standard-stream slot,
// and the writes above check the handle themselves: nothing to fill in.
void open_missing_standard_streams() {}

void write_stdout(std::string_view text) { write_dropping(STD_OUTPUT_HANDLE, text); }
void write_stderr(std::string_view text) { write_dropping(STD_ERROR_HANDLE, text); }

}  // namespace quillary::platform
