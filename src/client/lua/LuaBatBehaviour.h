// The script-bound component of battle scripts: a LuaBehaviour of its own type, so that battle code
// finds its components apart from the others. Carries no hot-fix hooks.
#pragma once

#include "client/lua/LuaBehaviour.h"

namespace script {
class Binder;
}

class LuaBatBehaviour : public LuaBehaviour {
  KEEL_COMPONENT(LuaBatBehaviour, LuaBehaviour)
};

void RegisterLuaBatBehaviourBindings(script::Binder& binder);
