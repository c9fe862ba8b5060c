// The resource road's costs: opening a bundle of 1,000 small assets and loading all of them, against
// plain reads of the same bytes (the limit); cache churn of 10,000 loads and releases of cached assets
// per frame; and opening a dependency chain of 200 bundles asynchronously (frames and CPU time).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/LoadUtil.h"
#include "client/resources/ResAssetPool.h"
#include "client/resources/ResAssetRequestPool.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TextAsset.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleFormat.h"
#include "engine/bundles/BundleManifest.h"
#include "platform/crypto/Md5.h"
#include "platform/web/WebRequestService.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAssets = 1000;
constexpr std::size_t kAssetBytes = 256;
constexpr double kFrame = 1.0 / 60;

// A fresh folder under the system's temporary folder, removed with the object.
class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("keel_bench_resources_" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, const base::Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

base::Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  base::Bytes bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

base::Bytes Payload(int index) {
  base::Bytes bytes(kAssetBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>('a' + (index + i) % 26);
  return bytes;
}

std::string AssetName(int index) {
  return "text" + std::to_string(index);
}

// The bundle of 1,000 text assets and, beside it, the same payloads as loose files.
struct ThousandAssets {
  ThousandAssets() {
    std::vector<engine::BundlePart> parts;
    for (int i = 0; i < kAssets; ++i) {
      parts.push_back({AssetName(i), engine::AssetKind::Text, Payload(i)});
      WriteFile(folder.Path() / "loose" / AssetName(i), Payload(i));
    }
    bundle = folder.Path() / "res/many.res";
    WriteFile(bundle, engine::WriteBundle("res/many.res", parts));
  }
  Folder folder;
  fs::path bundle;
};

void BM_OpenBundleAndLoadAllAssets(benchmark::State& state) {
  ThousandAssets files;
  engine::World world;
  for (auto _ : state) {
    auto bundle = engine::AssetBundle::LoadFromFile(files.bundle.string());
    for (const std::string& name : bundle->GetAllAssetNames()) {
      benchmark::DoNotOptimize(bundle->LoadAsset<engine::TextAsset>(name));
    }
    bundle->Unload(true);
    state.PauseTiming();
    world.Step(kFrame);  // reclaims the unloaded bundle and its assets
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_OpenBundleAndLoadAllAssets)->Unit(benchmark::kMicrosecond);

void BM_PlainReadsOfTheSameBytes(benchmark::State& state) {
  ThousandAssets files;
  for (auto _ : state) {
    for (int i = 0; i < kAssets; ++i)
      benchmark::DoNotOptimize(ReadFile(files.folder.Path() / "loose" / AssetName(i)));
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_PlainReadsOfTheSameBytes)->Unit(benchmark::kMicrosecond);

void BM_PlainReadOfTheBundleFile(benchmark::State& state) {
  ThousandAssets files;
  for (auto _ : state) benchmark::DoNotOptimize(ReadFile(files.bundle));
  state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_PlainReadOfTheBundleFile)->Unit(benchmark::kMicrosecond);

// A world with HostRunner and the two pools running, as after the game start.
struct ResourceWorld {
  ResourceWorld() : service(world) {
    platform::WebRequestService::SetCurrent(&service);
    world.CreateNode("HostRunner").AddComponent<HostRunner>();
    GameConst::IsUseBundle = true;
    ResAssetPool::Dispose();
    ResAssetRequestPool::Dispose();
    ResAssetPool::Init();
    ResAssetRequestPool::Init();
  }
  ~ResourceWorld() {
    ResAssetPool::Dispose();
    ResAssetRequestPool::Dispose();
    BundleMananger::Instance().Dispose(true);
    platform::WebRequestService::SetCurrent(nullptr);
  }
  engine::World world;
  platform::WebRequestService service;
};

// 10,000 loads of cached assets per frame, each completing inside the call, its request disposed by the
// callback and its reference given back: the holders' steady state.
void BM_CacheChurnPerFrame(benchmark::State& state) {
  constexpr int kLoadsPerFrame = 10000;
  constexpr int kCachedAssets = 100;
  ResourceWorld resources;
  std::vector<std::string> names;
  for (int i = 0; i < kCachedAssets; ++i) {
    names.push_back(AssetName(i));
    auto entry = ResAsset::Create("res/cached/" + names.back());
    entry->res_asset = engine::AdoptAsset(std::make_unique<engine::TextAsset>(Payload(i)));
    entry->isLoaded = true;
    entry->Use(1);  // held by a screen, so the churn never frees it
  }
  const DelegateResAssetRequest done = [](engine::Ref<engine::Object>,
                                          std::shared_ptr<ResAssetRequest> request) {
    request->resAsset->Unuse(1);
    request->Dispose();
  };
  for (auto _ : state) {
    for (int i = 0; i < kLoadsPerFrame; ++i) {
      benchmark::DoNotOptimize(
          LoadUtil::LoadTextAsync("res/cached", names[i % kCachedAssets], "bench", done, nullptr, true));
    }
    resources.world.Step(kFrame);  // recycles the 10,000 requests at the end of the frame
  }
  state.SetItemsProcessed(state.iterations() * kLoadsPerFrame);
}
BENCHMARK(BM_CacheChurnPerFrame)->Unit(benchmark::kMillisecond);

// Bundle i depends on every bundle before it (the manifest lists dependencies transitively), so loading
// the last opens all 200, ten per frame.
void BM_AsyncDependencyChain(benchmark::State& state) {
  constexpr int kChain = 200;
  Folder folder;
  std::map<std::string, engine::BundleManifest::Record> records;
  std::vector<std::string> previous;
  for (int i = 0; i < kChain; ++i) {
    const std::string key = "res/chain/b" + std::to_string(i);
    const std::vector<engine::BundlePart> parts{{"t", engine::AssetKind::Text, Payload(i)}};
    const base::Bytes bytes = engine::WriteBundle(key + ".res", parts);
    WriteFile(folder.Path() / (key + ".res"), bytes);
    engine::BundleManifest::Record record;
    record.hash = engine::Hash128::Parse(platform::Md5::Hex(bytes)).value_or(engine::Hash128{});
    record.dependencies = previous;
    records[key + ".res"] = record;
    previous.push_back(key + ".res");
  }
  const std::vector<engine::BundlePart> manifest{
      {"BundleManifest", engine::AssetKind::BundleManifest, engine::BundleManifest::Encode(records)}};
  WriteFile(folder.Path() / "res/resinfo.res", engine::WriteBundle("res/resinfo.res", manifest));

  ResourceWorld resources;
  resources.world.App().Facts().packagePath = folder.Path().string();
  BundleMananger& manager = BundleMananger::Instance();
  manager.Init(true, {});
  while (!manager.IsInited()) resources.world.Step(kFrame);
  const std::string last = "res/chain/b" + std::to_string(kChain - 1);
  std::int64_t frames = 0;
  for (auto _ : state) {
    auto handle = manager.LoadBundleAsync(last);
    while (!handle->isLoaded) {
      resources.world.Step(kFrame);
      ++frames;
    }
    if (!handle->mainBundle) state.SkipWithError("the chain did not open");
    handle->Unuse();
    resources.world.Step(kFrame);
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AsyncDependencyChain)->Unit(benchmark::kMillisecond);

}  // namespace
