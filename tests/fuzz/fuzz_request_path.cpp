// The asset request path resolver: any path the engine may hand over gives
// a valid UTF-8 asset path below "/" with no empty part.
#include <cstdlib>

#include "assets/request_path.h"
#include "common/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view request(reinterpret_cast<const char*>(data), size);
  const std::string path = quillary::assets::asset_path_for(request);
  if (!path.starts_with('/')) std::abort();
  if (path.size() > 1 && (path.ends_with('/') || path.find("//") != std::string::npos))
    std::abort();
  // U+0000 counts as valid: a "%00" decodes to it, and no asset is named so.
  if (!quillary::is_valid_utf8(path)) std::abort();
  return 0;
}
