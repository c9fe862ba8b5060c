// Hides its own node hide_time seconds of game time after it was enabled, while valid is on.
#pragma once

#include "client/ui/BaseCom.h"

class AutoHide : public BaseCom {
  KEEL_COMPONENT(AutoHide, BaseCom)

 public:
  AutoHide();
  static void DescribeFields(engine::FieldList& fields);

  float time = 0;
  float hide_time = 1;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(AutoHide*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(AutoHide*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(AutoHide*));

 protected:
  void OnEnable() override;
  void OnUpdate() override;
};

void RegisterAutoHideBindings(script::Binder& binder);
