// The script-bound component of view scripts: a LuaBehaviour of its own type, so that view code finds
// its components apart from the others.
#pragma once

#include "client/lua/LuaBehaviour.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class LuaViewBehaviour : public LuaBehaviour {
  KEEL_COMPONENT(LuaViewBehaviour, LuaBehaviour)

 public:
  LuaViewBehaviour();

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(LuaViewBehaviour*));
};

void RegisterLuaViewBehaviourBindings(script::Binder& binder);
