/*
 * Registers the view component and its constructor's hot-fix slot; the constructor does nothing
 * beyond its hook.
 */
#include "client/lua/LuaViewBehaviour.h"

#include "script/Class.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(LuaViewBehaviour, "LuaViewBehaviour")
KEEL_REGISTER_HOTFIX(LuaViewBehaviour, c_Hotfix0_ctor);

LuaViewBehaviour::LuaViewBehaviour() {
  KEEL_HOTFIX_CTOR(LuaViewBehaviour, c_Hotfix0_ctor);
}
