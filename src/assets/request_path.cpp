/*
 * Normalizes a requested path into the "/"-joined key form the asset table uses.
 */
#include "request_path.h"

#include "common/hex_digit.h"
#include "common/utf8.h"

namespace quillary::assets {
namespace {

// A "%" that does not start two hex digits stays as it is.
std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must exist, so a "%" in the last two characters is kept literally.
    const int high = text[i] == '%' && i + 2 < text.size() ? hex_digit_value(text[i + 1]) : -1;
    const int low = high >= 0 ? hex_digit_value(text[i + 2]) : -1;
    if (low >= 0) {
      // Decoding comes before the split, so "%2F" acts as a separator like a literal "/".
      bytes.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return bytes;
}

}  // namespace

std::string asset_path_for(std::string_view request_path) {
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  const std::string decoded = to_valid_utf8(percent_decode(request_path));

  std::string_view path = decoded;
  if (path.empty()) {
    // Reached for "" and for "/", the latter emptied by the trailing-slash drop, so both name
    // "/index.html".
    path = "index.html";
  } else if (path.starts_with('/')) {
    path.remove_prefix(1);
  }

  std::string asset_path;
  while (!path.empty()) {
    const std::size_t end = path.find('/');
    const std::string_view part = path.substr(0, end);
    // Empty parts from doubled slashes are skipped: "/a//b" becomes "/a/b".
    if (!part.empty()) asset_path.append("/").append(part);
    path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
  }
  return asset_path.empty() ? "/" : asset_path;
}

}  // namespace quillary::assets
