/*
 * Turns raw bytes into C++ source text: write_string_literal cuts the input into 100-byte chunks,
 * each its own quoted literal, and write_byte spells each byte.
 */
#include "cpp_literal.h"

namespace quillary::tools {
namespace {

constexpr std::size_t kLineWidth = 100;

void write_byte(std::ostream& out, unsigned char c) {
  // "?" is escaped as well, so no pair of them reads as a trigraph.
  if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
    out.put(static_cast<char>(c));
    return;
  }
  // Three octal digits, top bits first: 0x0a becomes \012 and 0xff becomes \377.
  const char escape[] = {'\\', static_cast<char>('0' + (c >> 6)),
                         static_cast<char>('0' + ((c >> 3) & 7)), static_cast<char>('0' + (c & 7))};
  out.write(escape, sizeof escape);
}

}  // namespace

void write_string_literal(std::ostream& out, std::string_view bytes) {
  if (bytes.empty()) {
    out << "\"\"";
    return;
  }
  for (std::size_t at = 0; at < bytes.size(); at += kLineWidth) {
    // Adjacent literals join at compile time, so the break adds no bytes.
    if (at > 0) out << "\n    ";
    out.put('"');
    for (const char c : bytes.substr(at, kLineWidth))
      write_byte(out, static_cast<unsigned char>(c));
    out.put('"');
  }
}

}  // namespace quillary::tools
