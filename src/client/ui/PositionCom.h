// Runs its node's local x and y linearly to a target over process_time seconds of game time, after an
// optional delay, and raises BaseCom's callbacks on arrival.
#pragma once

#include "client/ui/BaseCom.h"
#include "engine/math/Vector3.h"

class PositionCom : public BaseCom {
  KEEL_COMPONENT(PositionCom, BaseCom)

 public:
  PositionCom();
  static void DescribeFields(engine::FieldList& fields);

  void RunTo(float tx, float ty, float delayTime);
  void FromTo(float fx, float fy, float tx, float ty, float delayTime);
  void Revert();
  void SetOriginal(float x, float y, bool revert);

  float process_time = 1;
  engine::Vector3 target_pos;
  engine::Vector3 original_pos;
  float x_dis = 0;
  float y_dis = 0;
  float x_begin = 0;
  float y_begin = 0;
  float time_end = 0;
  float time_begin = 0;
  bool runstart = false;
  float runstart_delayTime = 0;
  bool bdelay = false;
  float delayTime = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(PositionCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_RunTo, void(PositionCom*, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_FromTo, void(PositionCom*, float, float, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_Revert, void(PositionCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetOriginal, void(PositionCom*, float, float, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(PositionCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(PositionCom*));

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

void RegisterPositionComBindings(script::Binder& binder);
