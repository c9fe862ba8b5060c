// What the checkers do with version lists before any download: parse the local list, the server list and
// the journal, merge them into the files owed and locate those. Lists of 50,000 entries, the size of a large
// game; items are entries, so the figure per entry is the time divided by the items processed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "client/update/UpdatePlan.h"
#include "client/update/VersionListText.h"
#include "platform/crypto/Md5.h"

namespace {

constexpr int kEntries = 50000;

// Every `changeEvery`-th entry gets another md5, so the server list differs from the local one there.
std::string ListText(const std::string& code, int changeEvery, bool journal) {
  std::string text = journal ? std::string() : "version;" + code + ";0";
  for (int i = 0; i < kEntries; ++i) {
    if (journal && i % 7 != 0) continue;
    const std::string key = "res/ui/panel" + std::to_string(i / 100) + "/item" + std::to_string(i);
    const int variant = changeEvery > 0 && i % changeEvery == 0 ? 1 : 0;
    if (!text.empty()) text += '\n';
    text += key;
    text += ';';
    text += key;
    text += ";12;";
    text += platform::Md5::Hex(base::ToBytes(key + std::to_string(variant)));
    text += journal ? ";1" : "";
  }
  return text;
}

void BM_ParseList(benchmark::State& state) {
  const std::string text = ListText("2", 0, false);
  for (auto _ : state) benchmark::DoNotOptimize(VersionListText::Parse(text, "bench"));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kEntries);
}
BENCHMARK(BM_ParseList)->Unit(benchmark::kMillisecond);

// Parse local, server and journal, then merge: the checker's whole step between event 8 and event 9.
void BM_ParseAndMergeLists(benchmark::State& state) {
  const std::string local = ListText("1", 0, false);
  const std::string server = ListText("2", 3, false);
  const std::string journal = ListText("2", 3, true);
  for (auto _ : state) {
    auto serverList = VersionListText::Parse(server, "server");
    auto localList = VersionListText::Parse(local, "local");
    auto journalList = VersionListText::Parse(journal, "journal");
    benchmark::DoNotOptimize(UpdatePlan::Merge(*serverList, *localList, &*journalList));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kEntries);
}
BENCHMARK(BM_ParseAndMergeLists)->Unit(benchmark::kMillisecond);

// What the background updater does on the main thread once the parsed lists are handed back: the merge,
// and the paths and URLs of the files owed (a third of the list here).
void BM_MergeAndLocate(benchmark::State& state) {
  auto serverList = VersionListText::Parse(ListText("2", 3, false), "server");
  auto localList = VersionListText::Parse(ListText("1", 0, false), "local");
  auto journalList = VersionListText::Parse(ListText("2", 3, true), "journal");
  for (auto _ : state) {
    const UpdatePlan::FileList needed = UpdatePlan::Merge(*serverList, *localList, &*journalList);
    benchmark::DoNotOptimize(UpdatePlan::Locate(needed, "/data/game/", "http://cdn/res", "2"));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kEntries);
}
BENCHMARK(BM_MergeAndLocate)->Unit(benchmark::kMillisecond);

}  // namespace
