// Plays every enter or exit animation below it at once and tells the scripts how long the longest
// takes. The animations are collected when it wakes: those with autoPlay off whose nearest scheduler is
// this one.
#pragma once

#include <vector>

#include "client/ui/InOutAnim.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class AnimScheduler : public engine::Component {
  KEEL_COMPONENT(AnimScheduler, engine::Component)

 public:
  AnimScheduler();
  static void DescribeFields(engine::FieldList& fields);

  // Plays the enter animation of each entry whose node is active itself; the longest enter duration.
  float PlayEnterAnim();
  // Plays the exit animation of each entry that is active and enabled; the longest exit duration.
  float PlayExitAnim();
  // Replaces the list with a fresh collection; the durations stay as they were.
  void CollectAnimControllers();

  bool autoPlay = false;
  std::vector<engine::Ref<InOutAnim>> animControllers;
  float _enterDuration = 0;
  float _exitDuration = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(AnimScheduler*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(AnimScheduler*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(AnimScheduler*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayEnterAnim, float(AnimScheduler*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayExitAnim, float(AnimScheduler*));
  KEEL_HOTFIX_SLOT(Hotfix0_CollectAnimControllers, void(AnimScheduler*));

 protected:
  void OnWake() override;
  void OnEnable() override;
};

void RegisterAnimSchedulerBindings(script::Binder& binder);
