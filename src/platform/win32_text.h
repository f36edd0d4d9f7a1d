#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "common/utf8.h"

// Windows takes and hands out text as UTF-16; the program keeps UTF-8.
namespace quillary::win32 {

inline std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

inline std::string narrow(std::wstring_view wide) {
  return utf16_to_utf8({reinterpret_cast<const char16_t*>(wide.data()), wide.size()});
}

}  // namespace quillary::win32
