/*
 * Computes keyed 128-bit SipHash in a form usable in constant expressions; the asset table's keys
 * use the 1-3 variant. Each 8-byte little-endian block is mixed into four state words by the
 * compression rounds, and two finalization passes over that state give the low and then the high
 * output word.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace quillary::assets {

// A 128-bit SipHash result; `low` is the first output word.
struct Hash128 {
  std::uint64_t low;
  std::uint64_t high;
};

namespace detail {

// Every call here passes 13, 16, 17, 21 or 32, so neither shift is by 64.
constexpr std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  constexpr void round() {
    v0 += v1;
    v1 = rotl(v1, 13);
    v1 ^= v0;
    v0 = rotl(v0, 32);
    v2 += v3;
    v3 = rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotl(v1, 17);
    v1 ^= v2;
    v2 = rotl(v2, 32);
  }
};

constexpr std::uint64_t load_le(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Byte i lands at bits 8i to 8i+7, so bytes 01 02 load as 0x0201.
    word |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
  return word;
}

}  // namespace detail

// SipHash-c-d with 128-bit output over `bytes`, keyed by (k0, k1).
template <int CompressionRounds, int FinalizationRounds>
constexpr Hash128 siphash128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
  detail::SipState s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL ^ 0xee,
                     k0 ^ 0x6c7967656e657261ULL, k1 ^ 0x7465646279746573ULL};
  auto compress = [&s](std::uint64_t m) {
    s.v3 ^= m;
    for (int i = 0; i < CompressionRounds; ++i) s.round();
    s.v0 ^= m;
  };
  auto finalize = [&s] {
    for (int i = 0; i < FinalizationRounds; ++i) s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
  };

  const std::size_t full = bytes.size() / 8 * 8;
  for (std::size_t at = 0; at < full; at += 8) compress(detail::load_le(bytes, at, 8));
  // The last block holds the 0 to 7 leftover bytes with the length mod 256 in its top byte. An
  // 11-byte key compresses bytes 0-7, then bytes 8-10 with 11 << 56. A 16-byte key still gets a
  // block holding only the length.
  compress(detail::load_le(bytes, full, bytes.size() - full) |
           (std::uint64_t{bytes.size() & 0xff} << 56));

  s.v2 ^= 0xee;
  const std::uint64_t low = finalize();
  s.v1 ^= 0xdd;
  const std::uint64_t high = finalize();
  return {low, high};
}

// The variant the asset table is keyed with.
constexpr Hash128 siphash13(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
  return siphash128<1, 3>(k0, k1, bytes);
}

}  // namespace quillary::assets
