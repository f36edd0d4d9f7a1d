#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace quillary {

// Strict standard Base64 (RFC 4648 alphabet, padding required, canonical
// trailing bits). Fails with the decoder's message for the first fault met.
Result<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace quillary
