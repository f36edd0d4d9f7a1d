#pragma once

#include <string>
#include <string_view>

namespace quillary::assets {

// Turns the path of a requested address (still percent-encoded) into the
// asset path it names: one trailing "/" dropped, percent-decoded with byte
// sequences that are not UTF-8 replaced by U+FFFD, the empty path read as
// "index.html", and the parts joined below "/".
std::string asset_path_for(std::string_view request_path);

}  // namespace quillary::assets
