// Relays its node's life cycle to a BehaviourParam whose actions the scripts fill.
#pragma once

#include <memory>

#include "client/ui/BaseCom.h"
#include "client/ui/BehaviourParam.h"

// Links the engine's events to a param, which is a plain object and has no life cycle of its own.
class BehaviourCom : public BaseCom {
  KEEL_COMPONENT(BehaviourCom, BaseCom)

 public:
  BehaviourCom();

  // Created with the component, so scripts can fill its actions at once. The calls are virtual, so
  // a MoveTargetParam put here receives them in its own overrides.
  std::shared_ptr<BehaviourParam> MBParam = std::make_shared<BehaviourParam>();

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(BehaviourCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(BehaviourCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(BehaviourCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(BehaviourCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(BehaviourCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(BehaviourCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(BehaviourCom*));

 protected:
  // BaseCom declares none of these overrides, so the relays have no BaseCom step to call first.
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnDestroy() override;
};

void RegisterBehaviourComBindings(script::Binder& binder);
