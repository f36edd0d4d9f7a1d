/*
 * Builds a hash-and-displace perfect hash over string keys: build_perfect_hash tries up to 1000
 * seeds in fixed order, try_seed buckets every key by its hash's g field, and place searches each
 * bucket's displacement pair, filling key_in_slot with one key per slot. One unplaceable bucket
 * fails the whole seed.
 */
#include "perfect_hash_builder.h"

#include <algorithm>
#include <numeric>

namespace quillary::tools {
namespace {

using assets::Displacement;
using assets::KeyHash;

constexpr std::size_t kKeysPerPair = 5;
constexpr int kSeedAttempts = 1000;
// Marks a slot in key_in_slot that no key has taken yet.
constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);

// SplitMix64: spreads consecutive attempt numbers over the whole seed space.
std::uint64_t seed_for(std::uint64_t attempt) {
  std::uint64_t z = attempt + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Places the bucket's keys with the first pair that sends all of them to
// free, distinct slots.
std::optional<Displacement> place(const std::vector<std::size_t>& bucket,
                                  const std::vector<KeyHash>& hashes,
                                  std::vector<std::size_t>& key_in_slot) {
  // The table has one slot per key, so up to n*n pairs are tried per bucket.
  const auto n = static_cast<std::uint32_t>(key_in_slot.size());
  std::vector<std::size_t> slots(bucket.size());
  for (std::uint32_t d1 = 0; d1 < n; ++d1) {
    for (std::uint32_t d2 = 0; d2 < n; ++d2) {
      const Displacement d{d1, d2};
      bool fits = true;
      for (std::size_t i = 0; i < bucket.size() && fits; ++i) {
        slots[i] = assets::displace(hashes[bucket[i]], d) % n;
        // A slot must be free and unused by earlier keys of this bucket; slots are claimed only
        // once the whole bucket fits.
        fits = key_in_slot[slots[i]] == kEmpty &&
               std::find(slots.begin(), slots.begin() + i, slots[i]) == slots.begin() + i;
      }
      if (!fits) continue;
      for (std::size_t i = 0; i < bucket.size(); ++i) key_in_slot[slots[i]] = bucket[i];
      return d;
    }
  }
  return std::nullopt;
}

std::optional<PerfectHash> try_seed(std::uint64_t seed, std::span<const std::string> keys) {
  // Rounded up: 11 keys give (11+4)/5 = 3 pairs.
  const std::size_t pair_count = (keys.size() + kKeysPerPair - 1) / kKeysPerPair;
  std::vector<KeyHash> hashes;
  std::vector<std::vector<std::size_t>> buckets(pair_count);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    hashes.push_back(assets::key_hash(seed, keys[k]));
    buckets[hashes.back().g % pair_count].push_back(k);
  }

  // Largest buckets first, while most slots are still free.
  std::vector<std::size_t> order(pair_count);
  std::iota(order.begin(), order.end(), 0);
  // Stable, so equal-sized buckets keep index order and the result stays reproducible.
  std::ranges::stable_sort(order, std::greater{}, [&](std::size_t b) { return buckets[b].size(); });

  PerfectHash result{seed, std::vector<Displacement>(pair_count), std::vector(keys.size(), kEmpty)};
  for (const std::size_t b : order) {
    const auto d = place(buckets[b], hashes, result.key_in_slot);
    if (!d) return std::nullopt;
    result.displacements[b] = *d;
  }
  return result;
}

}  // namespace

std::optional<PerfectHash> build_perfect_hash(std::span<const std::string> keys) {
  if (keys.empty()) return std::nullopt;
  for (int attempt = 0; attempt < kSeedAttempts; ++attempt) {
    if (auto found = try_seed(seed_for(attempt), keys)) return found;
  }
  return std::nullopt;
}

}  // namespace quillary::tools
