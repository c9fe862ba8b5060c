// Runs its node's world position to a target over process_time seconds of game time, after an optional
// delay; it arrives once it is within 0.1 of the target, sits exactly on it and raises BaseCom's
// callbacks.
#pragma once

#include "client/ui/BaseCom.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

class PositionWorldCom : public BaseCom {
  KEEL_COMPONENT(PositionWorldCom, BaseCom)

 public:
  PositionWorldCom();
  static void DescribeFields(engine::FieldList& fields);

  void RunTo(float x, float y, float z, float delayTime);
  // To `to`'s world position now; nothing without `to`.
  void RunTo(engine::Transform* to, float delayTime);
  // Nothing without `from`; else the node jumps to `from` and runs to `to` (when set).
  void FromTo(engine::Transform* from, engine::Transform* to, float delayTime);
  void RunInTransfrom();

  engine::Vector3 target_pos;
  bool bdelay = false;
  float delayTime = 0;
  float can_run_time = 0;
  float time_begin = 0;
  float process_time = 2;
  engine::Ref<engine::Transform> from_trans;
  engine::Ref<engine::Transform> to_trans;
  engine::Vector3 disv3;
  engine::Vector3 beginv3;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(PositionWorldCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_RunTo, void(PositionWorldCom*, float, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix1_RunTo, void(PositionWorldCom*, engine::Transform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_FromTo, void(PositionWorldCom*, engine::Transform*, engine::Transform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_RunInTransfrom, void(PositionWorldCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(PositionWorldCom*));

 protected:
  void OnUpdate() override;
};

void RegisterPositionWorldComBindings(script::Binder& binder);
