/*
 * Turns changes of a component's state into its life-cycle callbacks, and hands its routines to
 * the world's scheduler. Flags keep the order: wake comes once and before any enable, and a
 * disable is delivered only after an enable.
 */
#include "engine/Component.h"

#include "base/Log.h"
#include "engine/Node.h"
#include "engine/RoutineScheduler.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

const ComponentType& Component::StaticType() {
  static const ComponentType& type =
      TypeRegistry::Instance().Add(ComponentType::Make<Component>("Component", "engine.Component", nullptr));
  return type;
}

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const {
  return node_->GetTransform();
}
World& Component::GetWorld() const {
  return node_->GetWorld();
}

void Component::DeliverWake() {
  if (woken_ || destroying_) return;
  woken_ = true;
  GetWorld().Invoke(*this, "OnWake", [this] { OnWake(); });
}

void Component::DeliverEnable() {
  if (enableDelivered_ || !woken_ || destroying_) return;
  // Set before OnEnable runs, so the callback already sees itself as active and a nested call
  // returns early.
  enableDelivered_ = true;
  GetWorld().RefreshCallbacks(*this);
  GetWorld().Invoke(*this, "OnEnable", [this] { OnEnable(); });
  // OnEnable may have disabled the component again, so the flag is tested once more before the
  // start is queued.
  if (enableDelivered_ && !started_) GetWorld().QueueStart(*this);
}

void Component::DeliverDisable() {
  if (!enableDelivered_) return;
  enableDelivered_ = false;
  GetWorld().RefreshCallbacks(*this);
  GetWorld().Invoke(*this, "OnDisable", [this] { OnDisable(); });
  // Comes after OnDisable, so routines started inside that callback are stopped as well.
  StopAllRoutines();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) {
    // On an inactive node only the wish is stored in enabled_; no callback runs.
    if (node_->ActiveInHierarchy()) DeliverEnable();
  } else {
    DeliverDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!node_->ActiveInHierarchy() || destroying_) {
    base::Log::Error("Component", "Cannot start a routine on " + GetType().name + " of node '" +
                                      node_->Name() + "': the node is inactive" +
                                      (destroying_ ? " or being destroyed" : ""));
    return {};
  }
  return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  // The count spares components without routines a call to the scheduler.
  if (routineCount_ > 0) GetWorld().Routines().StopAll(*this);
}

}  // namespace engine
