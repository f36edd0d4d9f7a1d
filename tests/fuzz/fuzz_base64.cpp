// The strict decoder: whatever it accepts must be the canonical encoding of
// what it returns.
#include <cstdlib>
#include <string>

#include "common/base64.h"

namespace {

// Reference encoder for the canonical form: each group of up to three bytes is packed into the top
// of 24 bits and written as four characters, with '=' padding.
std::string encode(const std::vector<std::uint8_t>& bytes) {
  constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = bytes[i] << 16;
    if (n > 1) group |= bytes[i + 1] << 8;
    if (n > 2) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k) {
      // Only the first n + 1 characters carry bits; for example, one byte 0x4D gives group
      // 0x4D0000, whose first two indices are 19 ('T') and 16 ('Q'), so the output is "TQ==".
      text += k <= n ? alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto decoded = quillary::decode_base64(text);
  // Accepted text that fails to re-encode byte for byte means the decoder took a non-canonical
  // form.
  if (decoded.ok() && encode(decoded.value()) != text) std::abort();
  // A refusal must always carry a message.
  if (!decoded.ok() && decoded.error().empty()) std::abort();
  return 0;
}
