/*
 * Plays animations by name through one of two components, each looked up on the node when its
 * field is unset and then kept there.
 */
#include "client/ui/PlayActionCom.h"

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(PlayActionCom, "PlayActionCom")
KEEL_REGISTER_HOTFIX(PlayActionCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(PlayActionCom, Hotfix0_PlayAnimator);
KEEL_REGISTER_HOTFIX(PlayActionCom, Hotfix0_PlayAnimation);

PlayActionCom::PlayActionCom() {
  KEEL_HOTFIX_CTOR(PlayActionCom, c_Hotfix0_ctor);
}

void PlayActionCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("animator", &PlayActionCom::animator);
  fields.Add("animation", &PlayActionCom::animation);
}

void PlayActionCom::PlayAnimator(const std::string& name) {
  KEEL_HOTFIX(PlayActionCom, Hotfix0_PlayAnimator, name);
  // A reference that is already set wins over the lookup, so it may name an animator on another
  // node.
  if (!animator) animator = GetNode().GetComponent<engine::Animator>();
  if (!animator) {
    base::Log::Error("", "Animator not exist！！！");
    return;
  }
  animator->Play(name);
}

void PlayActionCom::PlayAnimation(const std::string& name) {
  KEEL_HOTFIX(PlayActionCom, Hotfix0_PlayAnimation, name);
  if (!animation) animation = GetNode().GetComponent<engine::LegacyAnimation>();
  // Tests the lookup's result; a failed lookup leaves the field empty, so the next call searches
  // and logs again.
  if (!animation) {
    base::Log::Error("", "Animation not exist！！！");
    return;
  }
  if (name.empty()) {
    animation->Play();
  } else {
    animation->Play(name);
  }
}
