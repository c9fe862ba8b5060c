/*
 * Exposes the view component to scripts as a class derived from LuaBehaviour.
 */
#include "client/lua/LuaViewBehaviour.h"
#include "script/Class.h"

void RegisterLuaViewBehaviourBindings(script::Binder& binder) {
  script::Class<LuaViewBehaviour>(binder, "LuaViewBehaviour").Base<LuaBehaviour>();
}
