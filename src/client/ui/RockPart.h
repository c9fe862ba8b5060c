// A plain part that rocks a transform between two rotations with the tween's loops, paused and resumed
// by Stop and Run.
#pragma once

#include <functional>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class RockPart {
 public:
  RockPart();

  // Resumes the rocking tween, or starts a new one from begin_value when there is none running; then
  // the action.
  void Run();
  // Pauses the tween; with need_reset the rotation goes back to none.
  void Stop();

  engine::Ref<engine::Transform> transform;
  bool valid = false;
  engine::Vector3 begin_value;
  engine::Vector3 end_value;
  bool need_reset = false;
  float delay = 0;
  float duration = 1;
  engine::Ease easeType = engine::Ease::OutQuad;
  engine::LoopType loopType = engine::LoopType::Restart;
  int loops = 1;
  engine::TweenHandle tweener;
  bool is_run = false;
  std::function<void()> action;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(RockPart*));
  KEEL_HOTFIX_SLOT(Hotfix0_Run, void(RockPart*));
  KEEL_HOTFIX_SLOT(Hotfix0_Stop, void(RockPart*));
};

void RegisterRockPartBindings(script::Binder& binder);
