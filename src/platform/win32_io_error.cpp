/*
 * Turns a Windows error code into text: the system's message with trailing line breaks and blanks
 * removed, followed by the code as "(os error N)".
 */
#include <windows.h>

#include "platform/io_error.h"
#include "platform/win32_text.h"

namespace quillary {
namespace {

// The system's message table in US English, or in its own language when it
// carries no English one.
std::string system_message(DWORD code) {
  constexpr DWORD kFlags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // Language 0 lets FormatMessage choose by its own order when there is no US English text.
  for (const DWORD language : {DWORD{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)}, DWORD{0}}) {
    LPWSTR buffer = nullptr;
    const DWORD length = FormatMessageW(kFlags, nullptr, code, language,
                                        reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    // length counts the characters written, so a failed lookup gives an empty string.
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
      text.pop_back();
    }
    if (!text.empty()) return win32::narrow(text);
  }
  // Both lookups came back empty, so only the number is left.
  return "Unknown error " + std::to_string(code);
}

}  // namespace

std::string io_error_text(int error_number) {
  return system_message(static_cast<DWORD>(error_number)) + " (os error " +
         std::to_string(error_number) + ")";
}

}  // namespace quillary
