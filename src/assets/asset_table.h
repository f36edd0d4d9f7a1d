#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "perfect_hash.h"

namespace quillary::assets {

struct Asset {
  std::string_view path;        // "/" + path below the page root
  std::string_view compressed;  // one Brotli stream
  std::size_t size;             // decompressed bytes
};

// Generated at build time; `entries` stand in slot order.
struct AssetTable {
  std::uint64_t seed;
  std::span<const Displacement> displacements;
  std::span<const Asset> entries;
};

// The page, built from dist/ (generated).
const AssetTable& embedded_assets();

// One hash and one comparison; nothing if `path` names no asset.
const Asset* find(const AssetTable& table, std::string_view path);

// Nothing if the stream is corrupt or does not hold `asset.size` bytes.
std::optional<std::string> decompress(const Asset& asset);

}  // namespace quillary::assets
