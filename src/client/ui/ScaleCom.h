// Runs its node's local x and y scale linearly to a target in the fixed step, after an optional delay,
// and raises BaseCom's callbacks on arrival.
#pragma once

#include "client/ui/BaseCom.h"
#include "engine/math/Vector3.h"

class ScaleCom : public BaseCom {
  KEEL_COMPONENT(ScaleCom, BaseCom)

 public:
  ScaleCom();
  static void DescribeFields(engine::FieldList& fields);

  void RunTo(float tx, float ty, float delayTime);
  // The scale becomes (fx, fy, 0) first: z is 0 from then on.
  void FromTo(float fx, float fy, float tx, float ty, float delayTime);
  void Revert();
  void SetOriginal(float x, float y, bool revert);

  bool bvalid = false;
  float delay_time = 0;
  float process_time = 1;
  engine::Vector3 target_sacle;
  engine::Vector3 original_sacle = engine::Vector3::One();
  bool bdelay = false;
  float x_dis = 0;
  float y_dis = 0;
  float x_begin = 0;
  float y_begin = 0;
  float time_end = 0;
  float time_begin = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ScaleCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_RunTo, void(ScaleCom*, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_FromTo, void(ScaleCom*, float, float, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_Revert, void(ScaleCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetOriginal, void(ScaleCom*, float, float, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(ScaleCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnFixedStep, void(ScaleCom*));

 protected:
  void OnStart() override;
  void OnFixedStep() override;
};

void RegisterScaleComBindings(script::Binder& binder);
