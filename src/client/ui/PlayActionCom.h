// Plays an animator state or a legacy animation clip on its node by name, for the scripts.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class PlayActionCom : public engine::Component {
  KEEL_COMPONENT(PlayActionCom, engine::Component)

 public:
  PlayActionCom();
  static void DescribeFields(engine::FieldList& fields);

  void PlayAnimator(const std::string& name);
  // An empty name plays the default clip.
  void PlayAnimation(const std::string& name);

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::LegacyAnimation> animation;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(PlayActionCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayAnimator, void(PlayActionCom*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayAnimation, void(PlayActionCom*, const std::string&));
};

void RegisterPlayActionComBindings(script::Binder& binder);
