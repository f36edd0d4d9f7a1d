#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillary {

// Paths travel as text: UTF-8 on Windows, the caller's bytes on Linux.
// std::filesystem takes them through its UTF-8 forms, which keep Linux's
// bytes as they are and read Windows' text as UTF-8 rather than in the
// system's legacy code page.
inline std::filesystem::path path_of(std::string_view text) {
  return std::u8string(text.begin(), text.end());
}

inline std::string text_of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace quillary
