/*
 * Runs the UI's pass in the frame's canvas phase, or at once through Run. The order of the steps
 * matters: scale factors first, then the canvases, then layout, and last the watchers, which so
 * compare sizes after layout is done. Components join through Track and leave when they are
 * destroyed; disabled ones stay listed and are passed over.
 */
#include "engine/ui/CanvasUpdate.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/IRectWatcher.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

// Accepts null, which is what a failed dynamic_cast in the pass gives.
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

CanvasUpdate::CanvasUpdate(World& world)
    : world_(world), hook_(world.AddFrameHook(FramePhase::CanvasUpdate, [this] { RunPass(); })) {}

CanvasUpdate::~CanvasUpdate() {
  // The hook captures this, so it must not outlive the object.
  world_.RemoveFrameHook(hook_);
}

void CanvasUpdate::Track(Component& component) {
  CanvasUpdate& update = component.GetWorld().Service<CanvasUpdate>();
  // Keeps one entry per component however often it is enabled.
  for (const Member& m : update.members_) {
    if (m.component.Get() == &component) return;
  }
  update.members_.push_back({Ref<Component>(component), {}, false});
}

void CanvasUpdate::Run(World& world) {
  world.Service<CanvasUpdate>().RunPass();
}

void CanvasUpdate::RunPass() {
  std::erase_if(members_, [](const Member& m) { return !m.component; });
  // Copies of the handles: the steps below may track new components.
  std::vector<Ref<Component>> members;
  members.reserve(members_.size());
  for (const Member& m : members_) members.push_back(m.component);
  for (const auto& ref : members) {
    if (auto* scaler = dynamic_cast<CanvasScaler*>(ref.Get()); Live(scaler)) scaler->Handle();
  }
  for (const auto& ref : members) {
    if (auto* canvas = dynamic_cast<Canvas*>(ref.Get()); Live(canvas)) canvas->DriveRootRect();
  }
  for (const auto& ref : members) {
    Component* c = ref.Get();
    // Rebuilds start at the topmost active controllers only, so nested ones do not each start
    // their own.
    if (Live(c) && dynamic_cast<ILayoutController*>(c) && !HasLayoutControllerAbove(c->GetNode())) {
      LayoutRebuilder::ForceRebuildLayoutImmediate(c->GetNode().MakeRect());
    }
  }
  // By index and with the size read anew, since a watcher's callback may append to members_ and
  // invalidate iterators.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Member& m = members_[i];
    auto* watcher = dynamic_cast<IRectWatcher*>(m.component.Get());
    const RectTransform* rect =
        watcher && Live(m.component.Get()) ? m.component->GetNode().GetRect() : nullptr;
    if (!rect) continue;
    const Vector2 size = rect->Size();
    // The first sight of a size only records it. A watcher that was disabled keeps its old
    // lastSize, so a change made meanwhile is reported once it is live again.
    const bool changed = m.seen && size != m.lastSize;
    m.lastSize = size;
    m.seen = true;
    // Last use of `m`: the watcher may track components, which moves the members.
    if (changed) watcher->OnRectTransformDimensionsChange();
  }
}

}  // namespace engine
