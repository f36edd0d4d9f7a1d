#include "common/base64.h"

#include <string>

namespace quillary {
namespace {

int symbol_value(std::uint8_t symbol) {
  if (symbol >= 'A' && symbol <= 'Z') return symbol - 'A';
  if (symbol >= 'a' && symbol <= 'z') return symbol - 'a' + 26;
  if (symbol >= '0' && symbol <= '9') return symbol - '0' + 52;
  if (symbol == '+') return 62;
  if (symbol == '/') return 63;
  return -1;
}

Error invalid_byte(std::size_t offset, std::uint8_t byte) {
  return Error{"Invalid byte " + std::to_string(byte) + ", offset " + std::to_string(offset) + "."};
}

}  // namespace

// The faults are looked for in a fixed order (length first, then the bytes
// from the front, padding only in the last block of eight), and the message
// names the first one met; callers show it as it is.
Result<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::size_t length = text.size();
  if (length % 4 == 1) {
    const std::uint8_t last = at(length - 1);
    if (last != '=' && symbol_value(last) < 0) return invalid_byte(length - 1, last);
    return Error{"Encoded text cannot have a 6-bit remainder."};
  }

  std::vector<std::uint8_t> bytes;
  bytes.reserve(length / 4 * 3);
  // Everything before the last block of up to eight symbols holds no padding.
  const std::size_t tail = length == 0 ? 0 : (length - 1) / 8 * 8;
  for (std::size_t group = 0; group < tail; group += 4) {
    std::uint32_t bits = 0;
    for (std::size_t i = group; i < group + 4; ++i) {
      const int value = symbol_value(at(i));
      if (value < 0) return invalid_byte(i, at(i));
      bits = (bits << 6) | static_cast<std::uint32_t>(value);
    }
    bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
    bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    bytes.push_back(static_cast<std::uint8_t>(bits));
  }

  std::uint64_t leftover = 0;  // packed from the top
  std::size_t symbols = 0, padding = 0, first_padding = 0;
  std::uint8_t last_symbol = 0;
  for (std::size_t i = 0; tail + i < length; ++i) {
    const std::uint8_t byte = at(tail + i);
    if (byte == '=') {
      // Padding may only stand in the last two places of a group.
      if (i % 4 < 2) return invalid_byte(tail + (padding > 0 ? first_padding : i), byte);
      if (padding++ == 0) first_padding = i;
      continue;
    }
    if (padding > 0) return invalid_byte(tail + first_padding, '=');
    const int value = symbol_value(byte);
    if (value < 0) return invalid_byte(tail + i, byte);
    last_symbol = byte;
    leftover |= static_cast<std::uint64_t>(value) << (58 - symbols * 6);
    ++symbols;
  }
  if ((padding + symbols) % 4 != 0) return Error{"Invalid padding"};

  const std::size_t whole_bytes = symbols * 6 / 8;
  const std::uint64_t unused = ~std::uint64_t{0} >> (whole_bytes * 8);
  if ((leftover & unused) != 0) {
    return Error{"Invalid last symbol " + std::to_string(last_symbol) + ", offset " +
                 std::to_string(tail + symbols - 1) + "."};
  }
  for (std::size_t k = 0; k < whole_bytes; ++k) {
    bytes.push_back(static_cast<std::uint8_t>(leftover >> (56 - 8 * k)));
  }
  return bytes;
}

}  // namespace quillary
