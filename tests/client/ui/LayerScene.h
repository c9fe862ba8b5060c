// A main scene's UI for the layer tests: a UIManager with three layer roots, each an overlay canvas on
// its own sorting layer at orders 0, 100 and 200, and one other root.
#pragma once

#include <array>
#include <string>

#include "client/ui/UIManager.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SortingLayers.h"

namespace keel::test {

struct LayerScene {
  static constexpr int kLayers = 3;

  explicit LayerScene(engine::World& world) {
    engine::Node& managerNode = world.CreateNode("UIManager");
    managerNode.SetActive(false);
    manager = managerNode.AddComponent<UIManager>();
    for (int i = 0; i < kLayers; ++i) {
      const std::string name = "Layer" + std::to_string(i);
      layerIds[static_cast<std::size_t>(i)] = *engine::SortingLayers::Add(name);
      engine::Node& root = world.CreateRectNode(name);
      auto* canvas = root.AddComponent<engine::Canvas>();
      canvas->SetSortingLayerId(layerIds[static_cast<std::size_t>(i)]);
      canvas->SetSortingOrder(100 * i);
      roots[static_cast<std::size_t>(i)] = &root;
      manager->uirootlist.emplace_back(&root.GetTransform());
    }
    others = &world.CreateNode("Others");
    manager->otherslist.emplace_back(&others->GetTransform());
    managerNode.SetActive(true);
  }

  UIManager* manager = nullptr;
  std::array<engine::Node*, kLayers> roots{};
  std::array<int, kLayers> layerIds{};
  engine::Node* others = nullptr;
};

}  // namespace keel::test
