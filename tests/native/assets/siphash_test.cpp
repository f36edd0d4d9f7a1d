/*
 * Checks siphash128 and siphash13 against published SipHash outputs, using the key bytes 00..0f
 * and messages made of the bytes 00..n-1. as_bytes lays the two 64-bit halves of a Hash128 out as
 * 16 bytes, so each result compares directly with a vector's byte list.
 */
#include "assets/siphash.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace quillary::assets {
namespace {

using Bytes = std::array<std::uint8_t, 16>;

// The reference key 00..0f and message 00..(n-1) of the published vectors.
constexpr std::uint64_t kK0 = 0x0706050403020100ULL;
constexpr std::uint64_t kK1 = 0x0f0e0d0c0b0a0908ULL;

// Builds n bytes counting up from zero; for example, length 3 gives the bytes 00 01 02.
std::string message(std::size_t length) {
  std::string m;
  for (std::size_t i = 0; i < length; ++i) m.push_back(static_cast<char>(i));
  return m;
}

// Each half is split little-endian: low fills out[0..7] and high fills out[8..15], starting from
// the least significant byte. A low of 0x0100 puts 0x00 in out[0] and 0x01 in out[1].
Bytes as_bytes(Hash128 h) {
  Bytes out{};
  for (int i = 0; i < 8; ++i) {
    out[i] = static_cast<std::uint8_t>(h.low >> (8 * i));
    out[8 + i] = static_cast<std::uint8_t>(h.high >> (8 * i));
  }
  return out;
}

struct Vector {
  std::size_t length;
  Bytes expected;
};

// SipHash-2-4 with 128-bit output: the reference implementation's vectors.
TEST(SipHashTest, MatchesReferenceVectorsOf24With128BitOutput) {
  // The lengths 0, 1, 7 and 8 cover the empty message, a partial last word, the longest partial
  // word, and exactly one full 8-byte block.
  const Vector vectors[] = {
      {0,
       {0xa3, 0x81, 0x7f, 0x04, 0xba, 0x25, 0xa8, 0xe6, 0x6d, 0xf6, 0x72, 0x14, 0xc7, 0x55, 0x02,
        0x93}},
      {1,
       {0xda, 0x87, 0xc1, 0xd8, 0x6b, 0x99, 0xaf, 0x44, 0x34, 0x76, 0x59, 0x11, 0x9b, 0x22, 0xfc,
        0x45}},
      {7,
       {0xa1, 0xf1, 0xeb, 0xbe, 0xd8, 0xdb, 0xc1, 0x53, 0xc0, 0xb8, 0x4a, 0xa6, 0x1f, 0xf0, 0x82,
        0x39}},
      {8,
       {0x3b, 0x62, 0xa9, 0xba, 0x62, 0x58, 0xf5, 0x61, 0x0f, 0x83, 0xe2, 0x64, 0xf3, 0x14, 0x97,
        0xb4}},
  };
  for (const Vector& v : vectors) {
    EXPECT_EQ(as_bytes(siphash128<2, 4>(kK0, kK1, message(v.length))), v.expected)
        << "length " << v.length;
  }
}

// SipHash-1-3 with 128-bit output: the published vector of the empty message.
TEST(SipHashTest, MatchesPublishedVectorOf13With128BitOutput) {
  const Bytes expected{231, 126, 188, 178, 39, 136, 165, 190, 253, 98, 219, 106, 221, 48, 48, 1};
  // siphash13 takes no round counts, unlike siphash128<2, 4> above.
  EXPECT_EQ(as_bytes(siphash13(kK0, kK1, "")), expected);
}

}  // namespace
}  // namespace quillary::assets
