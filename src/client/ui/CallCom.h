// Calls the scripts back (BaseCom's callbacks) a delay after its node is enabled; with disable_call, a
// disable before the delay calls back then instead, so each enabling gives at most one set of callbacks.
#pragma once

#include "client/ui/BaseCom.h"
#include "engine/Routine.h"

class CallCom : public BaseCom {
  KEEL_COMPONENT(CallCom, BaseCom)

 public:
  CallCom();
  static void DescribeFields(engine::FieldList& fields);

  float delay_time = 0;
  bool disable_call = false;
  bool has_call = false;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(CallCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(CallCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(CallCom*));

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CallLater();
  engine::RoutineHandle routine_;
};

void RegisterCallComBindings(script::Binder& binder);
