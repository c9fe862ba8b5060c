/*
 * Gathers the registration of this folder in two calls. RegisterLuaBindings hands one binder to
 * each class's own binding function, and RegisterLuaTypes asks the component classes for their
 * types.
 */
#include "client/lua/LuaRegistration.h"

#include "client/lua/GameLua.h"
#include "client/lua/GameLuaDebug.h"
#include "client/lua/GameLuaUtil.h"
#include "client/lua/LuaBatBehaviour.h"
#include "client/lua/LuaBehaviour.h"
#include "client/lua/LuaCustomData.h"
#include "client/lua/LuaModuleUtil.h"
#include "client/lua/LuaViewBehaviour.h"
#include "client/lua/Messenger.h"
#include "client/lua/UILuaOutlet.h"
#include "client/lua/UILuaOutletCollection.h"

void RegisterLuaBindings(script::Binder& binder) {
  RegisterGameLuaBindings(binder);
  RegisterGameLuaDebugBindings(binder);
  RegisterGameLuaUtilBindings(binder);
  // LuaBehaviour comes before LuaBatBehaviour, which names it as its base; keep bases ahead of
  // derived classes.
  RegisterLuaBehaviourBindings(binder);
  RegisterLuaBatBehaviourBindings(binder);
  RegisterLuaViewBehaviourBindings(binder);
  RegisterLuaModuleUtilBindings(binder);
  RegisterUILuaOutletBindings(binder);
  RegisterUILuaOutletCollectionBindings(binder);
  RegisterLuaCustomDataBindings(binder);
  RegisterMessengerBindings(binder);
}

// Plain classes such as LuaModuleUtil have bindings but no component type, so they do not appear
// here.
void RegisterLuaTypes() {
  LuaBatBehaviour::StaticType();
  LuaBehaviour::StaticType();
  LuaCustomData::StaticType();
  LuaViewBehaviour::StaticType();
  UILuaOutlet::StaticType();
  UILuaOutletCollection::StaticType();
}
