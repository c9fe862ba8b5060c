/*
 * Binds the type with LuaBehaviour as base and adds no members.
 */
#include "client/lua/LuaBatBehaviour.h"
#include "script/Class.h"

void RegisterLuaBatBehaviourBindings(script::Binder& binder) {
  script::Class<LuaBatBehaviour>(binder, "LuaBatBehaviour").Base<LuaBehaviour>();
}
