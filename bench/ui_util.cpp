// UIUtil lookups by path over a 2,000-node UI tree: FindTransform and GetComponent by type name, from C++
// and from Lua, against the limit of a bare loop that walks the same children by name.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "client/ClientRegistration.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "script/LuaFunction.h"
#include "script/LuaState.h"

namespace {

constexpr int kPanels = 40;
constexpr int kRowsPerPanel = 49;  // 40 + 40 x 49 + the root + images: about 2,000 nodes

// Canvas/panel<i>/row<j>, each row with an image; the path looked up is the deepest, last-made row.
struct Tree {
  Tree() {
    engine::Node& canvas = world.CreateRectNode("Canvas");
    for (int i = 0; i < kPanels; ++i) {
      engine::Node& panel = world.CreateRectNode("panel" + std::to_string(i), &canvas);
      for (int j = 0; j < kRowsPerPanel; ++j) {
        world.CreateRectNode("row" + std::to_string(j), &panel).AddComponent<engine::Image>();
      }
    }
    root = &canvas.GetTransform();
    path = "panel" + std::to_string(kPanels - 1) + "/row" + std::to_string(kRowsPerPanel - 1);
  }
  engine::World world;
  engine::Transform* root = nullptr;
  std::string path;
};

// The same walk with no lookup rules, no hot-fix test and no component fetch by name.
engine::Node* BareFind(engine::Node& root, const std::string& first, const std::string& second) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    engine::Node* panel = root.Child(i);
    if (panel->Name() != first) continue;
    for (std::size_t j = 0; j < panel->ChildCount(); ++j) {
      if (panel->Child(j)->Name() == second) return panel->Child(j);
    }
  }
  return nullptr;
}

void BareLoop(benchmark::State& state) {
  Tree tree;
  const std::string first = "panel" + std::to_string(kPanels - 1);
  const std::string second = "row" + std::to_string(kRowsPerPanel - 1);
  for (auto _ : state) benchmark::DoNotOptimize(BareFind(tree.root->GetNode(), first, second));
}
BENCHMARK(BareLoop);

void FindTransformCpp(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) benchmark::DoNotOptimize(UIUtil::FindTransform(tree.root, tree.path, true));
}
BENCHMARK(FindTransformCpp);

void GetComponentByNameCpp(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) benchmark::DoNotOptimize(UIUtil::GetComponent(tree.root, "Image", tree.path));
}
BENCHMARK(GetComponentByNameCpp);

void FromLua(benchmark::State& state, const char* call) {
  Tree tree;
  script::Binder binder;
  RegisterClientBindings(binder);
  script::LuaState lua(binder);
  lua.SetGlobal("root", tree.root);
  lua.SetGlobal("path", tree.path);
  auto results =
      lua.DoString(std::string("return function(n) for i = 1, n do ") + call + " end end", "=bench");
  const auto loop = results.at(0).As<script::LuaFunction>();
  constexpr int kBatch = 1000;
  for (auto _ : state) loop.Call<void>(kBatch);
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void FindTransformLua(benchmark::State& state) {
  FromLua(state, "UIUtil.FindTransform(root, path, true)");
}
BENCHMARK(FindTransformLua);

void GetComponentByNameLua(benchmark::State& state) {
  FromLua(state, "UIUtil.GetComponent(root, 'Image', path)");
}
BENCHMARK(GetComponentByNameLua);

}  // namespace
