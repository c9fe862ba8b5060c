// The layer manager's cumulative render-order shift over a subtree of 1,000 canvases and renderers, and
// a RenderCollector's placement of the same items (the idempotent form), per call.
#include <benchmark/benchmark.h>

#include <string>

#include "client/ui/RenderCollector.h"
#include "client/ui/UIManager.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SortingLayers.h"

namespace {

constexpr int kGroups = 50;
constexpr int kPerGroup = 10;  // a canvas and a renderer each: 50 x 10 x 2 = 1,000 items

// A manager with one layer root, and a panel of groups, each holding canvases with a renderer child.
struct Scene {
  Scene() {
    engine::Node& managerNode = world.CreateNode("UIManager");
    managerNode.SetActive(false);
    auto* manager = managerNode.AddComponent<UIManager>();
    engine::Node& layer = world.CreateRectNode("Layer0");
    layer.AddComponent<engine::Canvas>()->SetSortingLayerId(*engine::SortingLayers::Add("BenchLayer"));
    manager->uirootlist.emplace_back(&layer.GetTransform());
    managerNode.SetActive(true);

    panel = &world.CreateRectNode("panel", &layer);
    collector = panel->AddComponent<RenderCollector>();
    for (int g = 0; g < kGroups; ++g) {
      engine::Node& group = world.CreateRectNode("group" + std::to_string(g), panel);
      for (int i = 0; i < kPerGroup; ++i) {
        engine::Node& item = world.CreateRectNode("item" + std::to_string(i), &group);
        auto* canvas = item.AddComponent<engine::Canvas>();
        auto* renderer = world.CreateNode("fx", &item).AddComponent<engine::MeshRenderer>();
        collector->canvases.push_back({canvas, i, {}});
        collector->meshRenderers.push_back({renderer, i + 1, {}});
      }
    }
  }
  engine::World world;
  engine::Node* panel = nullptr;
  RenderCollector* collector = nullptr;
};

void BM_AdjustRenderOrder(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    benchmark::DoNotOptimize(UIManager::AdjustRenderOrder(scene.panel, 0, 0, true, false));
  }
  state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup * 2);
}
BENCHMARK(BM_AdjustRenderOrder);

void BM_CollectorAdjustRenderOrderRelative(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.collector->AdjustRenderOrderRelative(scene.panel, 0, 10, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup * 2);
}
BENCHMARK(BM_CollectorAdjustRenderOrderRelative);

}  // namespace
