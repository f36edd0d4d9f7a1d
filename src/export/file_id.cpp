/*
 * Builds a random version-4 UUID. It takes 16 bytes from the platform's random source, stamps in
 * the version and variant bits, and spells the bytes as 32 lower-case hex digits with hyphens in
 * the 8-4-4-4-12 pattern.
 */
#include "export/file_id.h"

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace quillary {

Result<std::string> new_file_id() {
  std::array<std::uint8_t, 16> bytes;
  if (auto drawn = platform::random_bytes(bytes); !drawn) return Error{drawn.error()};
  // Only the high nibble is forced, so 0xA7 becomes 0x47 and the thirteenth hex digit is always 4.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
  bytes[8] = (bytes[8] & 0x3F) | 0x80;  // RFC 4122 variant
  constexpr char digits[] = "0123456789abcdef";
  std::string id;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += digits[bytes[i] >> 4];
    id += digits[bytes[i] & 0x0F];
  }
  return id;
}

}  // namespace quillary
