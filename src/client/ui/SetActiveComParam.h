// The parts of the activation lists: SetActiveComParam shows or hides a node when its owner is enabled
// and gives it back its configured state when disabled; DelaySetActiveParam is the record of
// DelaySetActiveCom.
#pragma once

#include "client/ui/BehaviourParam.h"
#include "engine/Node.h"
#include "engine/Object.h"

class SetActiveComParam : public BehaviourParam {
 public:
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Node> taget;
  float delay_time = 0;
  bool delay_active = false;
  bool need_init = true;
  bool init_active = false;
};

struct DelaySetActiveParam {
  float time = 0;
  engine::Ref<engine::Node> taget;
  bool active = false;
  bool need_init = false;
  bool init_active = false;
};

void RegisterSetActiveComParamBindings(script::Binder& binder);
