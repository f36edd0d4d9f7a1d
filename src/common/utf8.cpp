/*
 * Validates, repairs, converts and trims UTF-8 around decode_at. That function reads one sequence
 * within the well-formed byte ranges and reports how many bytes it took, or how long the maximal
 * invalid prefix is. Callers can thus step sequence by sequence and replace each bad prefix with a
 * single U+FFFD.
 */
#include "common/utf8.h"

#include <cstdint>
#include <cstring>

namespace quillary {
namespace {

// Above U+10FFFF, so it cannot be a decoded code point.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the sequence at text[at]; sets `length` to the bytes it takes, or
// to the length of the maximal invalid prefix (at least 1).
char32_t decode_at(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t need;
  char32_t code;
  std::uint8_t low = 0x80, high = 0xBF;  // the range allowed for the second byte
  // 0xC0 and 0xC1 are left out as leads, since they only begin overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, code = lead & 0x0F;
    // Raising the floor to 0xA0 rejects overlong three-byte forms of code points below U+0800.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, code = lead & 0x07;
    // Likewise 0x90 rejects four-byte forms of code points below U+10000.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return kInvalid;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    if (at + k >= text.size()) return kInvalid;
    const std::uint8_t next = byte(at + k);
    const bool fits = k == 1 ? (next >= low && next <= high) : (next >= 0x80 && next <= 0xBF);
    if (!fits) return kInvalid;
    code = (code << 6) | (next & 0x3F);
    // length grows with each accepted byte. For E2 82 41 the failure at 41 leaves length 2, so one
    // U+FFFD replaces E2 82 before "A" is read.
    length = k + 1;
  }
  return code;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Whether the eight bytes at text[at] are all ASCII.
bool ascii_word_at(std::string_view text, std::size_t at) {
  std::uint64_t word;
  // memcpy allows an unaligned load, and the mask tests every byte's top bit whatever the byte
  // order.
  std::memcpy(&word, text.data() + at, sizeof word);
  return (word & 0x8080808080808080u) == 0;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0, length = 0; at < bytes.size(); at += length) {
    // A favourites file is mostly ASCII: a long list checks in a fraction of
    // the time eight bytes at a time.
    if (at + 8 <= bytes.size() && ascii_word_at(bytes, at)) {
      length = 8;
      continue;
    }
    if (decode_at(bytes, at, length) == kInvalid) return false;
  }
  return true;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0, length = 0; at < bytes.size(); at += length) {
    if (decode_at(bytes, at, length) == kInvalid) {
      text += "\xEF\xBF\xBD";
    } else {
      text.append(bytes.substr(at, length));
    }
  }
  return text;
}

void append_utf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string utf16_to_utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    const bool high = code >= 0xD800 && code <= 0xDBFF;
    const bool low_next = i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    if (high && low_next) {
      // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      // A surrogate without its partner becomes U+FFFD.
      code = 0xFFFD;
    }
    append_utf8(out, code);
  }
  return out;
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t begin = 0, length = 0;
  while (begin < text.size()) {
    const char32_t c = decode_at(text, begin, length);
    if (c == kInvalid || !is_white_space(c)) break;
    begin += length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    // Step back to the start of the last sequence.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<std::uint8_t>(text[start]) & 0xC0) == 0x80) --start;
    const char32_t c = decode_at(text, start, length);
    // A decode that stops short of end means stray continuation bytes or an invalid sequence, and
    // either ends the trimming.
    if (c == kInvalid || start + length != end || !is_white_space(c)) break;
    end = start;
  }
  // Text of only white space gives an empty view, begin and end having met.
  return text.substr(begin, end - begin);
}

}  // namespace quillary
