// Runs a list of moves when its node is enabled, each after its own delay, and undoes them when it is
// disabled; pending delays never run then.
#pragma once

#include <memory>
#include <vector>

#include "client/ui/BaseCom.h"
#include "client/ui/BehaviourParam.h"

class MoveComList : public BaseCom {
  KEEL_COMPONENT(MoveComList, BaseCom)

 public:
  MoveComList();

  std::vector<std::shared_ptr<MoveTargetParam>> list;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(MoveComList*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(MoveComList*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(MoveComList*));

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

void RegisterMoveComListBindings(script::Binder& binder);
