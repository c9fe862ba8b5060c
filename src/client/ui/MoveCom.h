// Moves its node's local x and y towards a target at a constant speed (units per second of game time),
// after an optional delay; calls back once within 0.1 of the target.
#pragma once

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/math/Vector3.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class MoveCom : public engine::Component {
  KEEL_COMPONENT(MoveCom, engine::Component)

 public:
  MoveCom();
  static void DescribeFields(engine::FieldList& fields);

  void RunTo(float tx, float ty, float delayTime);
  void FromTo(float fx, float fy, float tx, float ty, float delayTime);

  int id = 0;
  bool bvalid = false;
  engine::Vector3 target_pos;
  float Smooth = 0;
  bool bdelay = false;
  float delayTime = 0;
  float can_run_time = 0;
  engine::Ref<engine::RectTransform> rectTransform;
  DelegateIntTransform callback;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(MoveCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_RunTo, void(MoveCom*, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_FromTo, void(MoveCom*, float, float, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(MoveCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(MoveCom*));

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

void RegisterMoveComBindings(script::Binder& binder);
