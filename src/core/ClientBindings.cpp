#include "core/ClientBindings.h"

#include "core/GameLua.h"
#include "core/GameLuaDebug.h"
#include "core/GameLuaUtil.h"
#include "core/LuaBatBehaviour.h"
#include "core/LuaBehaviour.h"
#include "core/LuaCustomData.h"
#include "core/LuaModuleUtil.h"
#include "core/LuaViewBehaviour.h"
#include "core/Messenger.h"
#include "core/ScriptArray.h"
#include "core/ScriptDelegate.h"
#include "core/ScriptDictionary.h"
#include "core/ScriptHelper.h"
#include "core/ScriptList.h"
#include "core/ScriptType.h"
#include "core/UILuaOutlet.h"
#include "core/UILuaOutletCollection.h"
#include "core/Util.h"
#include "script/Binder.h"
#include "script/EngineBindings.h"
#include "ui/ExpandTransform.h"

void RegisterClientBindings(script::Binder& binder) {
  script::RegisterEngineBindings(binder);
  RegisterGameLuaBindings(binder);
  RegisterGameLuaDebugBindings(binder);
  RegisterGameLuaUtilBindings(binder);
  RegisterUtilBindings(binder);
  RegisterLuaBehaviourBindings(binder);
  RegisterLuaBatBehaviourBindings(binder);
  RegisterLuaViewBehaviourBindings(binder);
  RegisterLuaModuleUtilBindings(binder);
  RegisterUILuaOutletBindings(binder);
  RegisterUILuaOutletCollectionBindings(binder);
  RegisterLuaCustomDataBindings(binder);
  RegisterExpandTransformBindings(binder);
  RegisterMessengerBindings(binder);
  RegisterScriptTypeBindings(binder);
  RegisterScriptArrayBindings(binder);
  RegisterScriptListBindings(binder);
  RegisterScriptDictionaryBindings(binder);
  RegisterScriptDelegateBindings(binder);
  RegisterScriptHelperBindings(binder);
}

script::Binder& ClientBinder() {
  // A second declaration of the same members would add every function again as an overload.
  static script::Binder& binder = []() -> script::Binder& {
    script::Binder& global = script::Binder::Global();
    RegisterClientBindings(global);
    return global;
  }();
  return binder;
}
