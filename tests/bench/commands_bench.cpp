#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/command_types.h"
#include "favorites/favorites_commands.h"
#include "favorites/favorites_json.h"
#include "lib/dispatcher.h"
#include "platform/files.h"
#include "test_home.h"

namespace {

// Each figure at 10,000 and 100,000 records, the sizes a user may keep, as
// min / median / max of seven runs.
void record_counts(benchmark::internal::Benchmark* b) {
  const auto lowest = [](const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
  };
  const auto highest = [](const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
  };
  b->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Repetitions(7);
  b->ComputeStatistics("min", lowest)
      ->ComputeStatistics("max", highest)
      ->ReportAggregatesOnly(true);
}

quillary::Favorites sample_favorites(std::int64_t count) {
  quillary::Favorites favorites;
  for (std::int64_t i = 0; i < count; ++i) {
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
void BM_LoadFavorites(benchmark::State& state) {
  TestHome home;
  if (!quillary::save_all_favorites(sample_favorites(state.range(0))).ok())
    return state.SkipWithError("setup");
  for (auto _ : state) {
    auto favorites = quillary::load_favorites();
    benchmark::DoNotOptimize(favorites);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(
                                                   home.favorites_file())));
}
BENCHMARK(BM_LoadFavorites)->Apply(record_counts);

// What the UI thread does for the page's load_favorites: the call through the
// dispatcher and the reply's text.
void BM_DispatchLoadFavorites(benchmark::State& state) {
  TestHome home;
  if (!quillary::save_all_favorites(sample_favorites(state.range(0))).ok())
    return state.SkipWithError("setup");
  NoWindow app;
  const quillary::Payload arguments = nlohmann::json::object();
  for (auto _ : state) {
    auto reply = quillary::dispatch("load_favorites", arguments, app)->json_text;
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DispatchLoadFavorites)->Apply(record_counts);

// The naming dialog's save: read the file, append one record, write it all.
// Each round starts from the same file.
void BM_SaveFavorite(benchmark::State& state) {
  TestHome home;
  const auto favorites = sample_favorites(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    if (!quillary::save_all_favorites(favorites).ok()) return state.SkipWithError("setup");
    state.ResumeTiming();
    if (!quillary::save_favorite("新的", "e^{i\\pi}+1=0").ok()) return state.SkipWithError("write");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveFavorite)->Apply(record_counts);

// The favourites store mirrors a deletion this way: the whole list is
// written to a file beside the old one, synced, and renamed over it.
void BM_SaveAllFavorites(benchmark::State& state) {
  TestHome home;
  const auto favorites = sample_favorites(state.range(0));
  for (auto _ : state) {
    if (!quillary::save_all_favorites(favorites).ok()) return state.SkipWithError("write");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveAllFavorites)->Apply(record_counts);

// The page's message for save_all_favorites, as its channel sends it.
std::string save_all_message(std::int64_t count) {
  nlohmann::json records = nlohmann::json::array();
  for (const auto& favorite : sample_favorites(count))
    records.push_back({{"name", favorite.name}, {"latex", favorite.latex}});
  return nlohmann::json{{"cmd", "save_all_favorites"}, {"args", {{"favorites", records}}}}.dump();
}

// What the UI thread does for the page's save_all_favorites: the message's
// JSON text read, its argument checked into records, the body.
void BM_DispatchSaveAllFavorites(benchmark::State& state) {
  TestHome home;
  const std::string message = save_all_message(state.range(0));
  NoWindow app;
  for (auto _ : state) {
    auto parsed = nlohmann::json::parse(message);
    const quillary::Payload arguments = std::move(parsed["args"]);
    auto reply = quillary::dispatch("save_all_favorites", arguments, app);
    if (!reply || !reply->ok) return state.SkipWithError("write");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.size()));
}
BENCHMARK(BM_DispatchSaveAllFavorites)->Apply(record_counts);

// The parts of a deletion's save_all_favorites, one by one: the channel's
// message read into a JSON tree, the argument read into records, the pretty
// text, the file replaced (written, synced, renamed).
void BM_PartParseMessage(benchmark::State& state) {
  const std::string message = save_all_message(state.range(0));
  for (auto _ : state) {
    auto parsed = nlohmann::json::parse(message);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_PartParseMessage)->Apply(record_counts);

void BM_PartReadArgument(benchmark::State& state) {
  const auto parsed = nlohmann::json::parse(save_all_message(state.range(0)));
  const auto& value = parsed["args"]["favorites"];
  for (auto _ : state) {
    auto favorites = quillary::read_favorites_value(value);
    benchmark::DoNotOptimize(favorites);
  }
}
BENCHMARK(BM_PartReadArgument)->Apply(record_counts);

void BM_PartPrettyText(benchmark::State& state) {
  const auto favorites = sample_favorites(state.range(0));
  for (auto _ : state) {
    auto text = quillary::write_favorites_pretty(favorites);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_PartPrettyText)->Apply(record_counts);

void BM_PartReplaceFile(benchmark::State& state) {
  TestHome home;
  const auto text = quillary::write_favorites_pretty(sample_favorites(state.range(0))).value();
  const auto path = (home.root() / "favorite.json").string();
  for (auto _ : state) {
    if (!quillary::platform::replace_file(path, text).ok()) return state.SkipWithError("write");
  }
}
BENCHMARK(BM_PartReplaceFile)->Apply(record_counts);

// A save holds the folder's lock from its read to its rename: this is how
// long another instance waits for it, against the wait it gives up after
// (platform::kLockWait).
void BM_SaveFavoriteHoldsTheLock(benchmark::State& state) {
  TestHome home;
  if (!quillary::save_all_favorites(sample_favorites(state.range(0))).ok())
    return state.SkipWithError("setup");
  for (auto _ : state) {
    if (!quillary::save_favorite("n", "x").ok()) return state.SkipWithError("write");
  }
}
BENCHMARK(BM_SaveFavoriteHoldsTheLock)->Arg(200)->Apply(record_counts);

}  // namespace
