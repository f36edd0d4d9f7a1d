#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/channel.h"
#include "favorites/favorites_commands.h"
#include "lib/dispatcher.h"
#include "test_home.h"

namespace {

constexpr int kRecords = 10'000;

quillary::Favorites sample_favorites() {
  quillary::Favorites favorites;
  for (int i = 0; i < kRecords; ++i) {
    const std::string n = std::to_string(i);
    favorites.push_back({"公式 " + n, "\\frac{a_{" + n + "}}{b} + \\sqrt{x^2 + \\alpha}"});
  }
  return favorites;
}

class NoWindow : public quillary::AppHandle {
 public:
  bool has_window(std::string_view) const override { return false; }
  std::optional<std::string> post_close(std::string_view) override { return "no window"; }
};

// The body alone: read the file, check UTF-8, read the records.
void BM_LoadFavorites10000(benchmark::State& state) {
  TestHome home;
  if (!quillary::save_all_favorites(sample_favorites()).ok()) return state.SkipWithError("setup");
  for (auto _ : state) {
    auto favorites = quillary::load_favorites();
    benchmark::DoNotOptimize(favorites);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(
                                                   home.favorites_file())));
}
BENCHMARK(BM_LoadFavorites10000)->Unit(benchmark::kMillisecond);

// What the page waits for: the call through the dispatcher and the reply's text.
void BM_DispatchLoadFavorites10000(benchmark::State& state) {
  TestHome home;
  if (!quillary::save_all_favorites(sample_favorites()).ok()) return state.SkipWithError("setup");
  NoWindow app;
  const quillary::Payload arguments = nlohmann::json::object();
  for (auto _ : state) {
    auto reply = quillary::dispatch("load_favorites", arguments, app)->value.dump();
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DispatchLoadFavorites10000)->Unit(benchmark::kMillisecond);

// The favourites store mirrors every change this way: the whole list is
// written to a file beside the old one, synced, and renamed over it.
void BM_SaveAllFavorites10000(benchmark::State& state) {
  TestHome home;
  const auto favorites = sample_favorites();
  for (auto _ : state) {
    if (!quillary::save_all_favorites(favorites).ok()) return state.SkipWithError("write");
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SaveAllFavorites10000)->Unit(benchmark::kMillisecond);

// A save holds the folder's lock from its read to its rename: this is how
// long another instance waits for it, against the wait it gives up after
// (platform::kLockWait).
void BM_SaveFavoriteHoldsTheLock(benchmark::State& state) {
  TestHome home;
  auto favorites = sample_favorites();
  favorites.resize(static_cast<std::size_t>(state.range(0)));
  if (!quillary::save_all_favorites(favorites).ok()) return state.SkipWithError("setup");
  for (auto _ : state) {
    if (!quillary::save_favorite("n", "x").ok()) return state.SkipWithError("write");
  }
}
BENCHMARK(BM_SaveFavoriteHoldsTheLock)
    ->Arg(200)
    ->Arg(kRecords)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
