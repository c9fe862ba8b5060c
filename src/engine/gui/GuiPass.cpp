/*
 * Runs the tracked drawers once per Gui frame phase and matches queued input to what they draw.
 * PressButton, DragWindow and Scroll fill next_; Run moves that into running_, the Take methods
 * consume it as elements are drawn, and ReportUnused logs and clears the rest.
 */
#include "engine/gui/GuiPass.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/World.h"
#include "engine/gui/Gui.h"
#include "engine/gui/IGuiDrawer.h"

namespace engine {

namespace {
constexpr const char* kDomain = "GuiPass";
}

GuiPass::GuiPass(World& world)
    : world_(world), hook_(world.AddFrameHook(FramePhase::Gui, [this] { Run(); })) {}

GuiPass::~GuiPass() {
  // The hook's lambda captures this, so it must go before the pass does.
  world_.RemoveFrameHook(hook_);
}

GuiPass& GuiPass::Of(World& world) {
  return world.Service<GuiPass>();
}

void GuiPass::Track(Component& drawer) {
  if (!dynamic_cast<IGuiDrawer*>(&drawer)) {
    base::Log::Error(kDomain, "Track: {0} of node '{1}' does not draw in the GUI pass", drawer.GetType().name,
                     drawer.GetNode().Name());
    return;
  }
  GuiPass& pass = Of(drawer.GetWorld());
  for (const Ref<Component>& tracked : pass.drawers_) {
    if (tracked.Get() == &drawer) return;
  }
  pass.drawers_.push_back(Ref<Component>(drawer));
}

void GuiPass::Run() {
  std::erase_if(drawers_, [](const Ref<Component>& drawer) { return !drawer; });
  // Input queued by a drawer during this pass lands in the fresh next_ and waits for the following
  // one.
  running_ = std::move(next_);
  next_ = {};
  drawn_.clear();
  // A copy: a drawer may make other drawers join.
  const std::vector<Ref<Component>> drawers = drawers_;
  for (const Ref<Component>& ref : drawers) {
    Component* component = ref.Get();
    // Checked just before each call, because an earlier drawer may have destroyed or disabled this
    // one.
    if (!component || !component->IsActiveAndEnabled()) continue;
    auto* drawer = dynamic_cast<IGuiDrawer*>(component);
    // A new context per drawer starts at depth 0 and outside any window.
    Gui gui(*this);
    world_.Invoke(*component, "OnGui", [&] { drawer->OnGui(gui); });
  }
  ReportUnused();
}

void GuiPass::PressButton(std::string caption) {
  next_.presses.push_back(std::move(caption));
}

void GuiPass::DragWindow(int id, Vector2 delta) {
  next_.drags.emplace_back(id, delta);
}

void GuiPass::Scroll(Vector2 delta) {
  next_.scrolls.push_back(delta);
}

bool GuiPass::TakePress(std::string_view caption) {
  auto found = std::find(running_.presses.begin(), running_.presses.end(), caption);
  if (found == running_.presses.end()) return false;
  // Only one press is removed, so two queued presses of "OK" go to two buttons, or leave one to be
  // reported.
  running_.presses.erase(found);
  return true;
}

Vector2 GuiPass::TakeDrag(int id) {
  Vector2 total;
  // Drags of the same window add up: (3, 0) and (2, 1) move it by (5, 1). They are removed, so a
  // second window with that id gets none.
  std::erase_if(running_.drags, [&](const std::pair<int, Vector2>& drag) {
    if (drag.first != id) return false;
    total = total + drag.second;
    return true;
  });
  return total;
}

Vector2 GuiPass::TakeScroll() {
  Vector2 total;
  for (const Vector2& scroll : running_.scrolls) total = total + scroll;
  // Clearing here gives the whole sum to the first scroll view; later ones get zero.
  running_.scrolls.clear();
  return total;
}

void GuiPass::ReportUnused() {
  for (const std::string& caption : running_.presses)
    base::Log::Warning(kDomain, "no button \"{0}\" was drawn; its press is dropped", caption);
  for (const auto& drag : running_.drags)
    base::Log::Warning(kDomain, "no window {0} was drawn; its drag is dropped", drag.first);
  if (!running_.scrolls.empty())
    base::Log::Warning(kDomain, "no scroll view was drawn; the scrolling is dropped");
  running_ = {};
}

}  // namespace engine
