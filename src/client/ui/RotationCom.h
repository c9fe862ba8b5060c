// Turns its node about z linearly to a target angle in the fixed step, after an optional delay, and
// raises BaseCom's callbacks on arrival.
#pragma once

#include "client/ui/BaseCom.h"

class RotationCom : public BaseCom {
  KEEL_COMPONENT(RotationCom, BaseCom)

 public:
  RotationCom();
  static void DescribeFields(engine::FieldList& fields);

  // From the world angle about z the node has now (0 to 360) to tz degrees.
  void RunTo(float tz, float delayTime);
  void FromTo(float fz, float tz, float delayTime);
  void Revert();
  void SetOriginal(float z, bool revert);

  bool bvalid = false;
  float delay_time = 0;
  float process_time = 1;
  float target_rot = 0;
  float original_rot = 0;
  bool bdelay = false;
  float z_dis = 0;
  float z_begin = 0;
  float time_end = 0;
  float time_begin = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(RotationCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_RunTo, void(RotationCom*, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_FromTo, void(RotationCom*, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_Revert, void(RotationCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetOriginal, void(RotationCom*, float, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(RotationCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnFixedStep, void(RotationCom*));

 protected:
  void OnStart() override;
  void OnFixedStep() override;

 private:
  void TurnTo(float degrees);
};

void RegisterRotationComBindings(script::Binder& binder);
