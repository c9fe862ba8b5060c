/*
 * Turns relayed life-cycle calls into script actions, skipping the empty ones. MoveTargetParam
 * adds a tween to two of them: enabling starts a move and disabling stops it, both before the base
 * class raises the action.
 */
#include "client/ui/BehaviourParam.h"

#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(BehaviourParam, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(BehaviourParam, Hotfix0_Awake);
KEEL_REGISTER_HOTFIX(BehaviourParam, Hotfix0_Start);
KEEL_REGISTER_HOTFIX(BehaviourParam, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(BehaviourParam, Hotfix0_OnDisable);
KEEL_REGISTER_HOTFIX(BehaviourParam, Hotfix0_Update);
KEEL_REGISTER_HOTFIX(BehaviourParam, Hotfix0_OnDestroy);
KEEL_REGISTER_HOTFIX(MoveTargetParam, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(MoveTargetParam, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(MoveTargetParam, Hotfix0_OnDisable);

BehaviourParam::BehaviourParam() {
  KEEL_HOTFIX_CTOR(BehaviourParam, c_Hotfix0_ctor);
}

void BehaviourParam::Awake() {
  KEEL_HOTFIX(BehaviourParam, Hotfix0_Awake);
  Raise(awake_action);
}

void BehaviourParam::Start() {
  KEEL_HOTFIX(BehaviourParam, Hotfix0_Start);
  Raise(start_action);
}

void BehaviourParam::OnEnable() {
  KEEL_HOTFIX(BehaviourParam, Hotfix0_OnEnable);
  Raise(enable_action);
}

void BehaviourParam::OnDisable() {
  KEEL_HOTFIX(BehaviourParam, Hotfix0_OnDisable);
  Raise(disable_action);
}

void BehaviourParam::Update() {
  KEEL_HOTFIX(BehaviourParam, Hotfix0_Update);
  Raise(update_action);
}

void BehaviourParam::OnDestroy() {
  KEEL_HOTFIX(BehaviourParam, Hotfix0_OnDestroy);
  Raise(destroy_action);
}

MoveTargetParam::MoveTargetParam() {
  KEEL_HOTFIX_CTOR(MoveTargetParam, c_Hotfix0_ctor);
}

void MoveTargetParam::OnEnable() {
  KEEL_HOTFIX(MoveTargetParam, Hotfix0_OnEnable);
  // Killed before the checks, so an old move ends even when no new one may start.
  tweener.Kill();
  // Leaving here skips the enable action as well.
  if (!valid || !A || !B) return;
  // B's position is read once; the move does not follow B if it travels later.
  tweener = engine::Tweens::Move(*A, B->Position(), duration).SetEase(ease);
  // Raised as the move starts, not when it arrives.
  BehaviourParam::OnEnable();
}

void MoveTargetParam::OnDisable() {
  KEEL_HOTFIX(MoveTargetParam, Hotfix0_OnDisable);
  tweener.Kill();
  tweener = {};
  if (!valid || !A) return;
  // init_pos is in the space of A's parent, unlike the world position used for the move. Nothing
  // here records it from A, so the owner has to supply it.
  if (need_init) A->SetLocalPosition(init_pos);
  BehaviourParam::OnDisable();
}
