/*
 * Declares the engine's and then the client's classes on a binder, and hands out the global binder
 * with that work done. The first call of ClientBinder runs RegisterClientBindings; later calls
 * only return the same reference. The once-only guard lives in ClientBinder, so a direct call of
 * RegisterClientBindings on the global binder is not counted by it.
 */
#include "core/ClientBindings.h"

#include "core/FileUtils.h"
#include "core/GameConfigLoader.h"
#include "core/GameConst.h"
#include "core/GameLua.h"
#include "core/GameLuaDebug.h"
#include "core/GameLuaUtil.h"
#include "core/HostRunner.h"
#include "core/LanguageText.h"
#include "core/LanguageUtil.h"
#include "core/LuaBatBehaviour.h"
#include "core/LuaBehaviour.h"
#include "core/LuaCustomData.h"
#include "core/LuaModuleUtil.h"
#include "core/LuaViewBehaviour.h"
#include "core/Messenger.h"
#include "core/NotNet.h"
#include "core/PathTool.h"
#include "core/RoutineConfig.h"
#include "core/RoutineRunner.h"
#include "core/ScriptArray.h"
#include "core/ScriptDelegate.h"
#include "core/ScriptDictionary.h"
#include "core/ScriptHelper.h"
#include "core/ScriptList.h"
#include "core/ScriptType.h"
#include "core/ServiceStatic.h"
#include "core/StringTool.h"
#include "core/TimeUtil.h"
#include "core/UILuaOutlet.h"
#include "core/UILuaOutletCollection.h"
#include "core/Util.h"
#include "core/XXTEA.h"
#include "core/ZipHelper.h"
#include "resources/BundleMananger.h"
#include "script/Binder.h"
#include "script/EngineBindings.h"
#include "ui/ExpandTransform.h"

void RegisterClientBindings(script::Binder& binder) {
  // The engine's classes go first, so they are already declared when client classes that refer to
  // them follow.
  script::RegisterEngineBindings(binder);
  // Each call adds its declarations to the same binder. A registration function left out of this
  // list still compiles, but this function then does not declare its class. The widgets are not
  // among these calls; they have their own entry point, RegisterWidgetsBindings.
  RegisterGameLuaBindings(binder);
  RegisterGameLuaDebugBindings(binder);
  RegisterGameLuaUtilBindings(binder);
  RegisterGameConstBindings(binder);
  RegisterGameConfigLoaderBindings(binder);
  RegisterServiceStaticBindings(binder);
  RegisterFileUtilsBindings(binder);
  RegisterXXTEABindings(binder);
  RegisterZipHelperBindings(binder);
  RegisterLanguageUtilBindings(binder);
  RegisterLanguageTextBindings(binder);
  RegisterNotNetBindings(binder);
  RegisterUtilBindings(binder);
  RegisterTimeUtilBindings(binder);
  RegisterStringToolBindings(binder);
  RegisterPathToolBindings(binder);
  RegisterHostRunnerBindings(binder);
  RegisterRoutineConfigBindings(binder);
  RegisterRoutineRunnerBindings(binder);
  RegisterBundleManangerBindings(binder);
  RegisterLuaBehaviourBindings(binder);
  RegisterLuaBatBehaviourBindings(binder);
  RegisterLuaViewBehaviourBindings(binder);
  RegisterLuaModuleUtilBindings(binder);
  RegisterUILuaOutletBindings(binder);
  RegisterUILuaOutletCollectionBindings(binder);
  RegisterLuaCustomDataBindings(binder);
  RegisterExpandTransformBindings(binder);
  // This function and the six after it are declared in ClientBindings.h.
  RegisterMessengerBindings(binder);
  RegisterScriptTypeBindings(binder);
  RegisterScriptArrayBindings(binder);
  RegisterScriptListBindings(binder);
  RegisterScriptDictionaryBindings(binder);
  RegisterScriptDelegateBindings(binder);
  RegisterScriptHelperBindings(binder);
}

// The static is initialised on the first call, and other threads that arrive meanwhile wait for
// it. If a registration throws, the static stays uninitialised and the next call starts the whole
// list again.
script::Binder& ClientBinder() {
  // A second declaration of the same members would add every function again as an overload.
  static script::Binder& binder = []() -> script::Binder& {
    script::Binder& global = script::Binder::Global();
    RegisterClientBindings(global);
    return global;
  }();
  return binder;
}
