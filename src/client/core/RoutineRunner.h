// The scripts' routine host: yields one wait instruction or runs a nested routine, then calls back. The
// restart stops its routines through Dispose.
#pragma once

#include <cstddef>
#include <functional>
#include <variant>

#include "client/core/RoutineConfig.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace script {
class Binder;
}

class RoutineRunner : public engine::Component {
  KEEL_COMPONENT(RoutineRunner, engine::Component)

 public:
  // Null for one frame, a wait instruction, or a routine to run to its end.
  using Yieldable = std::variant<std::nullptr_t, RoutineConfig::Wait, engine::Routine>;

  // Null until a RoutineRunner wakes, and again once the registered one is destroyed.
  static RoutineRunner* Instance() { return _instance.Get(); }

  // Starts a routine on this runner that waits for `toYield` and then calls `callback` (when set). A
  // nested routine runs on this runner, so stopping the runner's routines stops it too.
  void YieldAndCallback(Yieldable toYield, std::function<void()> callback);

  // Stops every routine of the instance, when there is one.
  static void Dispose();

  // Awaited inside a routine: waits for one frame, for the instruction, or for the nested routine to end.
  static engine::Routine Await(Yieldable toYield);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static engine::Routine IE_YieldAndCallback(Yieldable toYield, std::function<void()> callback);

  inline static engine::Ref<RoutineRunner> _instance;
};

void RegisterRoutineRunnerBindings(script::Binder& binder);
