#include "engine/ui/CanvasUpdate.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/IRectWatcher.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

struct Member {
  Ref<Component> component;
  Vector2 lastSize;
  bool seen = false;
};

struct Registry {
  World* world = nullptr;
  std::weak_ptr<const bool> alive;
  std::vector<Member> members;
};

std::vector<Registry>& Registries() {
  static std::vector<Registry> registries;
  return registries;
}

Registry* Find(World& world) {
  auto& all = Registries();
  std::erase_if(all, [](const Registry& r) { return r.alive.expired(); });
  for (Registry& r : all) {
    if (r.world == &world) return &r;
  }
  return nullptr;
}

bool Live(Component* c) {
  return c && c->IsActiveAndEnabled();
}

bool HasLayoutControllerAbove(const Node& node) {
  for (const Node* n = node.Parent(); n; n = n->Parent()) {
    for (const auto& c : n->Components()) {
      if (dynamic_cast<const ILayoutController*>(c.get()) && c->IsActiveAndEnabled()) return true;
    }
  }
  return false;
}

}  // namespace

void CanvasUpdate::Track(Component& component) {
  World& world = component.GetWorld();
  Registry* registry = Find(world);
  if (!registry) {
    Registries().push_back({&world, world.AliveToken(), {}});
    registry = &Registries().back();
    world.AddFrameHook(FramePhase::CanvasUpdate, [&world] { Run(world); });
  }
  for (const Member& m : registry->members) {
    if (m.component.Get() == &component) return;
  }
  registry->members.push_back({Ref<Component>(component), {}, false});
}

void CanvasUpdate::Run(World& world) {
  Registry* registry = Find(world);
  if (!registry) return;
  std::erase_if(registry->members, [](const Member& m) { return !m.component; });
  // Copies of the handles: callbacks below may track new components.
  std::vector<Ref<Component>> members;
  for (const Member& m : registry->members) members.push_back(m.component);
  for (const auto& ref : members) {
    if (auto* scaler = dynamic_cast<CanvasScaler*>(ref.Get()); Live(scaler)) scaler->Handle();
  }
  for (const auto& ref : members) {
    if (auto* canvas = dynamic_cast<Canvas*>(ref.Get()); Live(canvas)) canvas->DriveRootRect();
  }
  for (const auto& ref : members) {
    Component* c = ref.Get();
    if (Live(c) && dynamic_cast<ILayoutController*>(c) && !HasLayoutControllerAbove(c->GetNode())) {
      LayoutRebuilder::ForceRebuildLayoutImmediate(c->GetNode().GetRect() ? *c->GetNode().GetRect()
                                                                          : c->GetNode().MakeRect());
    }
  }
  registry = Find(world);
  for (std::size_t i = 0; registry && i < registry->members.size(); ++i) {
    Member& m = registry->members[i];
    auto* watcher = dynamic_cast<IRectWatcher*>(m.component.Get());
    const RectTransform* rect =
        watcher && Live(m.component.Get()) ? m.component->GetNode().GetRect() : nullptr;
    if (!rect) continue;
    const Vector2 size = rect->Size();
    const bool changed = m.seen && size != m.lastSize;
    m.lastSize = size;
    m.seen = true;
    // The watcher may track components, which moves the members.
    if (changed) watcher->OnRectTransformDimensionsChange();
    registry = Find(world);
  }
}

}  // namespace engine
