/*
 * Looks up an embedded asset with one perfect-hash probe and inflates its Brotli stream into a
 * buffer sized by the recorded length.
 */
#include "asset_table.h"

#include <brotli/decode.h>

namespace quillary::assets {

const Asset* find(const AssetTable& table, std::string_view path) {
  if (table.entries.empty()) return nullptr;
  const std::size_t slot =
      slot_of(key_hash(table.seed, path), table.displacements, table.entries.size());
  const Asset& candidate = table.entries[slot];
  // Every string hashes to some slot, so only this comparison tells a stored path from an unknown
  // one.
  return candidate.path == path ? &candidate : nullptr;
}

std::optional<std::string> decompress(const Asset& asset) {
  std::string out(asset.size, '\0');
  std::size_t written = out.size();
  const auto result = BrotliDecoderDecompress(
      asset.compressed.size(), reinterpret_cast<const std::uint8_t*>(asset.compressed.data()),
      &written, reinterpret_cast<std::uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || written != asset.size) return std::nullopt;
  return out;
}

}  // namespace quillary::assets
