#include "client/lua/LuaBatBehaviour.h"

#include "script/Class.h"

KEEL_REGISTER_COMPONENT(LuaBatBehaviour, "LuaBatBehaviour")

void RegisterLuaBatBehaviourBindings(script::Binder& binder) {
  script::Class<LuaBatBehaviour>(binder, "LuaBatBehaviour").Base<LuaBehaviour>();
}
