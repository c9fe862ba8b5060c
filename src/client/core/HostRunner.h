// The global routine host: a component kept across scene loads on which plain classes start their
// routines, and whose routines the restart stops.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace script {
class Binder;
}

class HostRunner : public engine::Component {
  KEEL_COMPONENT(HostRunner, engine::Component)

 public:
  // Null until a HostRunner wakes, and again once the registered one is destroyed.
  static HostRunner* Instance() { return _instance.Get(); }

  static void DescribeFields(engine::FieldList& fields);

  // Read when the component wakes: true keeps its node across scene loads.
  bool InputDontDestroy = true;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  inline static engine::Ref<HostRunner> _instance;
};

void RegisterHostRunnerBindings(script::Binder& binder);
