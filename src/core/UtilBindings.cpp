/*
 * Declares the static helpers of Util to scripts: values that need no arguments as static
 * properties, the rest as static functions. The entries are bound straight to the members of Util,
 * except DelayCallback, which goes through a lambda that changes what the script gets back.
 */
#include <functional>
#include <memory>

#include "core/Util.h"
#include "engine/TimerService.h"
#include "script/Class.h"

void RegisterUtilBindings(script::Binder& binder) {
  // The strings are what scripts call, so an unusual spelling such as GetLongNumerStr has to stay
  // as it is for existing scripts to find it. Log and LuaLog, like LogWarning and LuaWarning, are
  // separate entries bound to separate functions.
  script::Class<Util>(binder, "Util")
      .StaticProperty("isEditor", &Util::isEditor)
      .StaticProperty("isIOS", &Util::isIOS)
      .StaticProperty("isWebGL", &Util::isWebGL)
      .StaticProperty("isAndroid", &Util::isAndroid)
      .StaticProperty("SystemLanguage", &Util::SystemLanguage)
      .StaticProperty("IntSystemLanguage", &Util::IntSystemLanguage)
      .StaticProperty("DataFolderPath", &Util::DataFolderPath)
      .StaticProperty("PackageName", &Util::PackageName)
      .StaticProperty("timeSinceLevelLoad", &Util::timeSinceLevelLoad)
      .StaticFunction("AndroidH264RgbIsSupported", &Util::AndroidH264RgbIsSupported)
      .StaticFunction("OpenURL", &Util::OpenURL)
      .StaticFunction("Log", &Util::Log)
      .StaticFunction("LogWarning", &Util::LogWarning)
      .StaticFunction("LuaLog", &Util::LuaLog)
      .StaticFunction("LuaWarning", &Util::LuaWarning)
      .StaticFunction("LogError", &Util::LogError)
      .StaticFunction("LuaError", &Util::LuaError)
      .StaticFunction("StringToHalf", &Util::StringToHalf)
      .StaticFunction("GetDeviceName", &Util::GetDeviceName)
      .StaticFunction("GetDeviceUniqueIdentifier", &Util::GetDeviceUniqueIdentifier)
      .StaticFunction("GetDeviceModel", &Util::GetDeviceModel)
      .StaticFunction("WriteText", &Util::WriteText)
      .StaticFunction("GetLongNumerStr", &Util::GetLongNumerStr)
      .StaticFunction("GetLongNumerStrWithAdd", &Util::GetLongNumerStrWithAdd)
      // Scripts share the handle, so it comes back as a record they hold.
      .StaticFunction("DelayCallback",
                      [](float duration, std::function<void()> callback, int iterations) {
                        // The handle returned by value is moved into a heap record with shared
                        // ownership, which lasts until its last holder lets go. The callback is
                        // moved on because the lambda has no further use for it. The lambda
                        // declares no default arguments, so any that Util::DelayCallback has do
                        // not apply: duration, callback and iterations are all passed on
                        // explicitly.
                        return std::make_shared<engine::TimerHandle>(
                            Util::DelayCallback(duration, std::move(callback), iterations));
                      })
      .StaticFunction("TimerDestroyAll", &Util::TimerDestroyAll)
      .StaticFunction("GetAuditFileName", &Util::GetAuditFileName)
      .StaticFunction("LuaTraceback", &Util::LuaTraceback)
      .StaticFunction("LuaTracebackLog", &Util::LuaTracebackLog)
      .StaticFunction("GetTraceback", &Util::GetTraceback);
}
