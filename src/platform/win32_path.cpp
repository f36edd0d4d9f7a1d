#include "platform/platform.h"

namespace quillary::platform {
namespace {

bool is_bare_drive(std::string_view folder) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return folder.size() == 2 && letter(folder[0]) && folder[1] == ':';
}

}  // namespace

// A bare drive stays drive-relative ("C:name"); slashes the folder already
// holds stay as they are.
std::string join_path(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '\\' && path.back() != '/' && !is_bare_drive(folder)) {
    path += '\\';
  }
  path += name;
  return path;
}

}  // namespace quillary::platform
