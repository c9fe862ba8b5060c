/*
 * Walks the active node trees to list canvases and graphics back to front, and climbs from a
 * graphic to the canvas it draws with. Canvases finds the canvases that sort on their own;
 * Graphics then lists the content of one of them. These walks share LiveCanvas, so a disabled
 * canvas counts as no canvas at all.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

bool SortsOnItsOwn(const Canvas& canvas) {
  return canvas.IsRootCanvas() || canvas.OverrideSorting();
}

Canvas* LiveCanvas(const Node& node) {
  Canvas* canvas = node.GetComponent<Canvas>();
  return canvas && canvas->IsActiveAndEnabled() ? canvas : nullptr;
}

void CollectCanvases(Node& node, std::vector<Canvas*>& out) {
  if (!node.ActiveInHierarchy()) return;
  // A nested canvas that does not override sorting is not listed, but its children are still
  // searched, since one deeper down may override.
  if (Canvas* canvas = LiveCanvas(node); canvas && SortsOnItsOwn(*canvas)) out.push_back(canvas);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectCanvases(*node.Child(i), out);
}

void CollectGraphics(Node& node, bool start, std::vector<Graphic*>& out) {
  if (!node.ActiveInHierarchy()) return;
  // The starting canvas may itself override sorting; without this exception its own graphics would
  // be left out.
  if (!start) {
    if (Canvas* canvas = LiveCanvas(node); canvas && canvas->OverrideSorting()) return;
  }
  for (const auto& component : node.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->IsActiveAndEnabled()) out.push_back(graphic);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectGraphics(*node.Child(i), false, out);
}

}  // namespace

std::vector<Canvas*> DrawOrder::Canvases(World& world) {
  std::vector<Canvas*> canvases;
  for (Scene* scene : world.LoadedScenes()) {
    for (Node* root : scene->RootNodes()) CollectCanvases(*root, canvases);
  }
  // Stable, so canvases with equal layer and order keep the hierarchy order they were collected
  // in.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingLayerId() != b->SortingLayerId()) return a->SortingLayerId() < b->SortingLayerId();
    return a->SortingOrder() < b->SortingOrder();
  });
  return canvases;
}

std::vector<Graphic*> DrawOrder::Graphics(Canvas& canvas) {
  std::vector<Graphic*> graphics;
  CollectGraphics(canvas.GetNode(), true, graphics);
  return graphics;
}

Canvas* DrawOrder::SortingCanvasOf(const Graphic& graphic) {
  for (const Node* n = &graphic.GetNode(); n; n = n->Parent()) {
    if (Canvas* canvas = LiveCanvas(*n); canvas && SortsOnItsOwn(*canvas)) return canvas;
  }
  return nullptr;
}

}  // namespace engine
