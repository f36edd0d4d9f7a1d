#pragma once

#include <string_view>

namespace quillary::assets {

// The type a response carries: ".svg" by the extension of `asset_path`
// alone, anything else by the signature of `body` first and by the
// extension where the signature tells nothing.
std::string_view content_type(std::string_view asset_path, std::string_view body);

}  // namespace quillary::assets
