/*
 * Declares the engine's and the client's script-facing classes on one binder.
 * RegisterClientBindings passes the binder to the engine layer and then to one registration
 * function per client class. ClientBinder applies that list to the process-wide binder on its
 * first call and afterwards only returns it. Code that needs the ready binder should therefore
 * call ClientBinder rather than run the list on the global binder again.
 */
#include "client/ClientBindings.h"

#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/config/ServiceStatic.h"
#include "client/core/HostRunner.h"
#include "client/core/PathTool.h"
#include "client/core/RoutineConfig.h"
#include "client/core/RoutineRunner.h"
#include "client/core/StringTool.h"
#include "client/core/TimeUtil.h"
#include "client/core/Util.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "client/files/ZipHelper.h"
#include "client/lang/LanguageText.h"
#include "client/lang/LanguageUtil.h"
#include "client/lang/NotNet.h"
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
#include "client/lua/interop/ScriptArray.h"
#include "client/lua/interop/ScriptDelegate.h"
#include "client/lua/interop/ScriptDictionary.h"
#include "client/lua/interop/ScriptHelper.h"
#include "client/lua/interop/ScriptList.h"
#include "client/lua/interop/ScriptType.h"
#include "client/resources/BundleMananger.h"
#include "client/ui/ExpandTransform.h"
#include "script/Binder.h"
#include "script/EngineBindings.h"

// Keeps no record of earlier calls, so the caller must see to it that a binder passes through here
// once. A newly bound client class needs its own line in this list.
void RegisterClientBindings(script::Binder& binder) {
  script::RegisterEngineBindings(binder);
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
  RegisterMessengerBindings(binder);
  RegisterScriptTypeBindings(binder);
  RegisterScriptArrayBindings(binder);
  RegisterScriptListBindings(binder);
  RegisterScriptDictionaryBindings(binder);
  RegisterScriptDelegateBindings(binder);
  RegisterScriptHelperBindings(binder);
}

// The initialiser of a function-local static runs on the first call, and concurrent first callers
// wait for it. None of the registration functions may call ClientBinder, because re-entering that
// initialiser is undefined behaviour. If one throws, the static stays uninitialised and the next
// call starts the list over.
script::Binder& ClientBinder() {
  // A second declaration of the same members would add every function again as an overload.
  static script::Binder& binder = []() -> script::Binder& {
    // Held by reference throughout, so the declarations land on the global binder itself and not
    // on a copy.
    script::Binder& global = script::Binder::Global();
    RegisterClientBindings(global);
    return global;
  }();
  return binder;
}
