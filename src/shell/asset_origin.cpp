/*
 * Builds addresses on the page's own custom origin and recognises them, and also recognises empty
 * frame documents and HTML responses from that origin.
 */
#include "shell/asset_origin.h"

namespace quillary::shell {

std::string page_address(std::string_view url) {
  std::string address(kAssetOrigin);
  if (!url.starts_with('/')) address += '/';
  return address + std::string(url);
}

bool is_page_address(const char* uri) {
  if (!uri) return false;
  std::string_view address(uri);
  if (!address.starts_with(kAssetOrigin)) return false;
  std::string_view rest = address.substr(kAssetOrigin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

bool is_empty_document(const char* uri) {
  if (!uri) return false;
  const std::string_view address(uri);
  return address == "about:blank" || address == "about:srcdoc";
}

bool is_page_response(const char* uri, std::string_view mime_type) {
  return is_page_address(uri) && mime_type == "text/html";
}

}  // namespace quillary::shell
