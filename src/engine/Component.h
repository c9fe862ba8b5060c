// Base of every component: the life-cycle callbacks the frame loop delivers, enabling, and the
// routines that run on the component.
#pragma once

#include <cstdint>

#include "engine/ComponentType.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Node;
class Transform;
class World;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  static const ComponentType& StaticType();
  virtual const ComponentType& GetType() const { return StaticType(); }

  Node& GetNode() const { return *node_; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node that is active in the hierarchy, and woken.
  bool IsActiveAndEnabled() const { return enableDelivered_; }
  bool IsWoken() const { return woken_; }
  bool IsStarted() const { return started_; }
  // Destroy was called and the component goes at the end of the frame.
  bool IsDestroying() const { return destroying_; }
  std::uint64_t CreationIndex() const { return creationIndex_; }

  // Runs the routine's body synchronously up to its first wait. Fails (logged, null handle) when the
  // component is not active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  // Life-cycle callbacks. A type that does not override OnUpdate, OnLateUpdate or OnFixedStep is taken
  // off that list after the first call, so the default bodies must not be called from overrides.
  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() { wants_ &= ~kWantsUpdate; }
  virtual void OnLateUpdate() { wants_ &= ~kWantsLateUpdate; }
  virtual void OnFixedStep() { wants_ &= ~kWantsFixedStep; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Node;
  friend class World;
  friend class Application;
  friend class RoutineScheduler;
  friend class CallbackList;

  enum : std::uint8_t { kWantsUpdate = 1, kWantsLateUpdate = 2, kWantsFixedStep = 4 };
  static constexpr std::uint32_t kNotListed = UINT32_MAX;

  void DeliverWake();
  void DeliverEnable();
  void DeliverDisable();

  Node* node_ = nullptr;
  std::uint64_t creationIndex_ = 0;
  std::uint8_t wants_ = kWantsUpdate | kWantsLateUpdate | kWantsFixedStep;
  bool enabled_ = true;
  bool woken_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  int routineCount_ = 0;
  // Positions in the world's per-frame lists (updates, late updates, fixed steps).
  std::uint32_t listSlots_[3] = {kNotListed, kNotListed, kNotListed};
};

}  // namespace engine
