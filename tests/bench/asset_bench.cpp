#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "assets/asset_table.h"

namespace quillary::assets {
namespace {

// Lookup plus decompression of the largest asset (the page bundle): what the
// web view waits for before the page can run. Nothing is cached.
void BM_LookupAndDecompressLargestAsset(benchmark::State& state) {
  const AssetTable& table = embedded_assets();
  const Asset& largest =
      *std::ranges::max_element(table.entries, {}, [](const Asset& a) { return a.size; });
  const std::string path(largest.path);
  for (auto _ : state) {
    const Asset* asset = find(table, path);
    auto bytes = decompress(*asset);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largest.size));
}
BENCHMARK(BM_LookupAndDecompressLargestAsset)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillary::assets
