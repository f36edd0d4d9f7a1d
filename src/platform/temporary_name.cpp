/*
 * Builds "<target>.<16 hex digits>.tmp" from 8 random bytes, each byte giving two lowercase digits
 * with the high nibble first; a failed draw returns its error.
 */
#include <array>
#include <cstdint>

#include "platform/file_replace.h"
#include "platform/platform.h"

namespace quillary {

Result<std::string> temporary_name_beside(const std::string& target) {
  std::array<std::uint8_t, 8> bytes;
  if (auto drawn = platform::random_bytes(bytes); !drawn) return Error{drawn.error()};
  constexpr char digits[] = "0123456789abcdef";
  std::string name = target + ".";
  for (const auto byte : bytes) name += {digits[byte >> 4], digits[byte & 0x0F]};
  return name + ".tmp";
}

}  // namespace quillary
