/*
 * Hands each life-cycle event of the component to the BehaviourParam in MBParam, which decides
 * what happens. MBParam is read anew for every event, so a replacement takes over from the next
 * one on.
 */
#include "client/ui/BehaviourCom.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(BehaviourCom, "BehaviourCom")
KEEL_REGISTER_HOTFIX(BehaviourCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(BehaviourCom, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(BehaviourCom, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(BehaviourCom, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(BehaviourCom, Hotfix0_OnDisable);
KEEL_REGISTER_HOTFIX(BehaviourCom, Hotfix0_OnUpdate);
KEEL_REGISTER_HOTFIX(BehaviourCom, Hotfix0_OnDestroy);

BehaviourCom::BehaviourCom() {
  KEEL_HOTFIX_CTOR(BehaviourCom, c_Hotfix0_ctor);
}

// A script may set MBParam to nil; the relays then have nowhere to go.
void BehaviourCom::OnWake() {
  KEEL_HOTFIX(BehaviourCom, Hotfix0_OnWake);
  // A param assigned after this point does not get Awake, as nothing here repeats a missed event.
  if (MBParam) MBParam->Awake();
}

void BehaviourCom::OnStart() {
  KEEL_HOTFIX(BehaviourCom, Hotfix0_OnStart);
  if (MBParam) MBParam->Start();
}

void BehaviourCom::OnEnable() {
  KEEL_HOTFIX(BehaviourCom, Hotfix0_OnEnable);
  if (MBParam) MBParam->OnEnable();
}

void BehaviourCom::OnDisable() {
  KEEL_HOTFIX(BehaviourCom, Hotfix0_OnDisable);
  if (MBParam) MBParam->OnDisable();
}

void BehaviourCom::OnUpdate() {
  KEEL_HOTFIX(BehaviourCom, Hotfix0_OnUpdate);
  // The param's valid flag is not looked at here; an override such as MoveTargetParam::OnEnable
  // tests it for itself.
  if (MBParam) MBParam->Update();
}

void BehaviourCom::OnDestroy() {
  KEEL_HOTFIX(BehaviourCom, Hotfix0_OnDestroy);
  if (MBParam) MBParam->OnDestroy();
}
