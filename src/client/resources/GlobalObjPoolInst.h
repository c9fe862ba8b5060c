// The marker of an instance made by GlobalObjPool: reports the instance's destruction to the registered
// pool. The constructor and every method carry hot-fix hooks.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class GlobalObjPoolInst : public engine::Component {
  KEEL_COMPONENT(GlobalObjPoolInst, engine::Component)

 public:
  GlobalObjPoolInst();

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(GlobalObjPoolInst*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(GlobalObjPoolInst*));

 protected:
  void OnDestroy() override;
};

void RegisterGlobalObjPoolInstBindings(script::Binder& binder);
