#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "siphash.h"

namespace quillary::assets {

// Hash and displace: a key's hash picks a displacement pair by `g`, the pair
// turns `f1` and `f2` into the key's slot.
struct Displacement {
  std::uint32_t d1;
  std::uint32_t d2;
};

struct KeyHash {
  std::uint32_t g;
  std::uint32_t f1;
  std::uint32_t f2;
};

constexpr KeyHash key_hash(std::uint64_t seed, std::string_view key) {
  const Hash128 h = siphash13(0, seed, key);
  return {static_cast<std::uint32_t>(h.low >> 32), static_cast<std::uint32_t>(h.low),
          static_cast<std::uint32_t>(h.high)};
}

// Unsigned 32-bit arithmetic wraps, which is the modulo 2^32 the slot needs.
constexpr std::uint32_t displace(const KeyHash& h, Displacement d) {
  return d.d2 + h.f1 * d.d1 + h.f2;
}

constexpr std::size_t slot_of(const KeyHash& h, std::span<const Displacement> displacements,
                              std::size_t slot_count) {
  return displace(h, displacements[h.g % displacements.size()]) % slot_count;
}

}  // namespace quillary::assets
