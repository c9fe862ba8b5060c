/*
 * Shows, hides, destroys and copies UI nodes, and sends copies flying towards a target. Each
 * UIUtil method here hands its raw arguments, nulls included, to its hotfix slot before doing its
 * own work. The copying methods are stacked: CloneFlyAndDestroy calls InstantiateTrans, which
 * calls Instantiate, so one flight passes three slots and a null result travels back up to the
 * caller. Visibility has two independent switches, the node's active flag and its collector's
 * render flag. The only state kept here is the random generator inside Uniform.
 */
#include <random>

#include "client/ui/ExcludeActiveGO.h"
#include "client/ui/RenderCollector.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/UIUtilReport.h"
#include "engine/Instantiate.h"
#include "engine/World.h"
#include "engine/assets/AssetStore.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

// The digit in a slot name tells overloads apart: Hotfix0_Destroy belongs to the Object form and
// Hotfix1_Destroy to the Transform form. Each name must match the one used by KEEL_HOTFIX_STATIC
// in the method body, so renaming a slot means changing both places.
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGoActive);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetTfActive);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGoOrCanvasActive);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetExcludeActiveGO);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_Destroy);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix1_Destroy);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_DestroyCom);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_Instantiate);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_InstantiateTrans);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_CloneFlyAndDestroy);

using ui_detail::Report;

namespace {

// Draws an offset spread evenly around zero; a range of 20 gives values from -20 to 20. The
// generator is seeded once, on the first call, and shared by later calls without a lock, so calls
// must not overlap on different threads.
float Uniform(float range) {
  static std::minstd_rand generator{std::random_device{}()};
  // Written as a negated comparison so that NaN is caught along with zero and negative ranges. The
  // distribution needs its lower bound not to exceed its upper one, which a negative range would
  // break.
  if (!(range > 0)) return 0;
  return std::uniform_real_distribution<float>(-range, range)(generator);
}

}  // namespace

void UIUtil::SetGoActive(engine::Node* go, bool bactive) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGoActive, go, bactive);
  if (!go) {
    Report("SetGoActive go is null\n{0}");
    return;
  }
  // Skipping the call when the flag already matches makes repeated requests for the same state
  // cheap and free of side effects.
  if (go->ActiveSelf() != bactive) go->SetActive(bactive);
}

void UIUtil::SetTfActive(engine::Transform* tf, bool bactive, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetTfActive, tf, bactive, path);
  if (!tf) {
    Report("SetTfActive tf is null, path = {0}\n{1}", path);
    return;
  }
  // The flag is changed on the node found through path, not on tf itself unless the lookup returns
  // it. A lookup that finds nothing ends the call without a report from this method.
  engine::Transform* node = FindTransform(tf, path, true);
  if (node && node->GetNode().ActiveSelf() != bactive) node->GetNode().SetActive(bactive);
}

// Prefers to switch drawing rather than the node when a RenderCollector sits on the node itself. A
// node hidden this way still has ActiveSelf true, so SetGoActive(go, true) would see no change and
// leave it undrawn; show it again through this method.
void UIUtil::SetGoOrCanvasActive(engine::Node* go, bool active) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGoOrCanvasActive, go, active);
  if (!go) {
    Report("UIUtil.SetGoOrCanvasActive go is null\n{0}");
    return;
  }
  auto* collector = go->GetComponent<RenderCollector>();
  if (active) {
    // Both switches are restored, because the node may also have been deactivated by SetGoActive.
    // After a hide through the collector only this line has an effect, since the node never
    // stopped being active.
    if (collector) collector->SetRenderEnable(true);
    if (!go->ActiveSelf()) go->SetActive(true);
    return;
  }
  // A collected template stays active, its components running, and only stops drawing.
  if (collector) {
    collector->SetRenderEnable(false);
  } else if (go->ActiveSelf()) {
    go->SetActive(false);
  }
}

void UIUtil::SetExcludeActiveGO(engine::Transform* tf, const std::string& status, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetExcludeActiveGO, tf, status, path);
  // A null tf is not checked here but passed on to GetComponent; when no component comes back, the
  // status is dropped.
  if (auto* exclude = GetComponent<ExcludeActiveGO>(tf, path)) exclude->SetStatus(status);
}

// Picks the way to destroy an object from its runtime type, so a Component pointer that really
// refers to a Transform is still handled as one. Null is ignored, and an object matching none of
// the four types is left alone.
void UIUtil::Destroy(engine::Object* obj) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_Destroy, obj);
  if (!obj) return;
  engine::World& world = engine::World::Current();
  // This test stays ahead of the Component one so that a transform is never handed to the world as
  // a single component.
  if (auto* transform = dynamic_cast<engine::Transform*>(obj)) {
    world.Destroy(transform->GetNode());  // a node never loses its transform alone
  } else if (auto* node = dynamic_cast<engine::Node*>(obj)) {
    world.Destroy(*node);
  } else if (auto* component = dynamic_cast<engine::Component*>(obj)) {
    world.Destroy(*component);
  } else if (auto* asset = dynamic_cast<engine::Asset*>(obj)) {
    engine::DestroyAsset(*asset);
  }
}

// Chosen at compile time when the caller holds a Transform pointer. It removes the whole node, as
// the Object form does, but asks the transform for its world instead of taking the current one.
void UIUtil::Destroy(engine::Transform* transform) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix1_Destroy, transform);
  if (transform) transform->GetWorld().Destroy(transform->GetNode());
}

// Removes just the component through its own world and leaves the node; the runtime type is not
// examined as it is in Destroy.
void UIUtil::DestroyCom(engine::Component* com) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_DestroyCom, com);
  if (com) com->GetWorld().Destroy(*com);
}

// A null parent is allowed and is passed on as no parent, while a null source is reported and
// yields null. The name is applied as given, even when empty, and callers must check the result
// because the engine call may also return null.
engine::Node* UIUtil::Instantiate(engine::Node* go, engine::Transform* parent, const std::string& name) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_Instantiate, go, parent, name);
  if (!go) {
    Report("Instantiate go is null\n{0}");
    return nullptr;
  }
  engine::Node* copy = engine::Instantiate(*go, parent ? &parent->GetNode() : nullptr);
  if (copy) copy->SetName(name);
  return copy;
}

engine::Transform* UIUtil::InstantiateTrans(engine::Node* go, engine::Transform* parent,
                                            const std::string& name) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_InstantiateTrans, go, parent, name);
  // A null source is reported inside Instantiate, so it needs no second check here.
  engine::Node* copy = Instantiate(go, parent, name);
  return copy ? &copy->GetTransform() : nullptr;
}

// The three transforms have separate roles: trans is what gets copied, clone supplies only the
// starting position and target only the destination. The returned copy is null if an input is
// missing or the copying fails.
engine::Transform* UIUtil::CloneFlyAndDestroy(engine::Transform* trans, engine::Transform* parent,
                                              engine::Transform* clone, engine::Transform* target,
                                              float duration, float a, float b) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_CloneFlyAndDestroy, trans, parent, clone, target, duration, a, b);
  // The parent is left out of this check because Instantiate accepts null for it.
  if (!trans || !clone || !target) {
    Report("UIUtil.CloneFlyAndDestroy trans = {0} clone = {1} target = {2}\n{3}",
           trans ? trans->GetNode().Name() : "null", clone ? clone->GetNode().Name() : "null",
           target ? target->GetNode().Name() : "null");
    return nullptr;
  }
  engine::Transform* copy = InstantiateTrans(&trans->GetNode(), parent, "Clone");
  if (!copy) return nullptr;
  const float u1 = Uniform(a);
  const float u2 = Uniform(a);
  // Both axes scatter within the same range a, while b shifts only y. With a = 20, b = 50 and
  // draws of 5 and -10, a start at (100, 200, 0) becomes (105, 240, 0). With a at zero or below,
  // only the shift by b remains.
  copy->SetPosition(clone->Position() + engine::Vector3{u1, u2 + b, 0});
  // The caller destroys the copy when it has arrived.
  engine::Tweens::Move(*copy, target->Position(), duration);
  return copy;
}
