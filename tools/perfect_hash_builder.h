#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assets/perfect_hash.h"

namespace quillary::tools {

struct PerfectHash {
  std::uint64_t seed;
  std::vector<assets::Displacement> displacements;
  std::vector<std::size_t> key_in_slot;  // index into the keys, per slot
};

// Hash and displace over distinct `keys`, five keys per displacement pair on
// average. Seeds are tried in a fixed order, so a build is reproducible.
std::optional<PerfectHash> build_perfect_hash(std::span<const std::string> keys);

}  // namespace quillary::tools
