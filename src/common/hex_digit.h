#pragma once

namespace quillary {

// The value of one hexadecimal digit, either case; -1 for any other byte.
constexpr int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The digit for a value 0 to 15, in lower case.
constexpr char lower_hex_digit(unsigned value) { return "0123456789abcdef"[value & 0xF]; }

}  // namespace quillary
