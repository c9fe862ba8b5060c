// Shows or hides a list of nodes when its node is enabled, each after its own delay, and gives the
// entries with need_init their configured state back when it is disabled.
#pragma once

#include <memory>
#include <vector>

#include "client/ui/BaseCom.h"
#include "client/ui/SetActiveComParam.h"

class SetActiveCom : public BaseCom {
  KEEL_COMPONENT(SetActiveCom, BaseCom)

 public:
  SetActiveCom();

  std::vector<std::shared_ptr<SetActiveComParam>> list;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(SetActiveCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(SetActiveCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(SetActiveCom*));

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

void RegisterSetActiveComBindings(script::Binder& binder);
