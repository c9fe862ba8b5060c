/*
 * Publishes the static helpers of Util to the scripts under the class name "Util". Plain getters
 * go in as properties and the rest as functions, nearly all bound straight to the C++ member. Two
 * need an adapter: LogFormat turns the script values on the Lua stack into a list of format
 * arguments before it calls Util::LogFormat, and DelayCallback wraps the returned timer handle in
 * a shared pointer.
 */
#include <functional>
#include <memory>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/Format.h"
#include "client/core/Util.h"
#include "client/lua/interop/ScriptType.h"
#include "engine/TimerService.h"
#include "script/Class.h"

namespace {

// Util.LogFormat(format, ...) with up to four arguments: numbers, texts and booleans format as
// themselves, any other value as its type name.
void LogFormat(std::string_view format, ScriptArgument first, ScriptArgument, ScriptArgument,
               ScriptArgument) {
  std::vector<script::LuaValue> values;
  // Runs to the top of the stack instead of over the four declared parameters, so the list holds
  // just the arguments the script passed. The parameters after the first stay unnamed because
  // their values are read here by stack position.
  for (int i = first.index; i <= lua_gettop(first.L); ++i)
    values.push_back(script::LuaValue::FromStack(first.L, i));
  std::vector<base::FormatArg> args;
  for (const script::LuaValue& value : values) {
    switch (value.GetType()) {
      case script::LuaValue::Type::Number:
        // Whole numbers go in as integers and the others, such as 2.5, as they are. The test has
        // to precede the cast, since converting a floating value outside the 64-bit range is
        // undefined.
        if (script::detail::IsIntegerOf<std::int64_t>(value.Number())) {
          args.emplace_back(static_cast<std::int64_t>(value.Number()));
        } else {
          args.emplace_back(value.Number());
        }
        break;
      case script::LuaValue::Type::String:
        args.emplace_back(std::string_view(value.String()));
        break;
      case script::LuaValue::Type::Boolean:
        args.emplace_back(value.Boolean());
        break;
      default:
        // Each case adds exactly one argument, so args.size() is the number of values already
        // handled and the sum is this value's stack slot: with first.index 2, the third value is
        // found at 2 + 2 = 4. A case that added none or two would shift the type names after it.
        args.emplace_back(luaL_typename(first.L, first.index + static_cast<int>(args.size())));
    }
  }
  Util::LogFormat(format, std::span<const base::FormatArg>(args));
}

}  // namespace

void RegisterUtilBindings(script::Binder& binder) {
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
      .StaticFunction("LogFormat", &LogFormat)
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
                        // Util::DelayCallback returns the handle by value; the shared pointer
                        // keeps it alive for as long as a holder remains.
                        return std::make_shared<engine::TimerHandle>(
                            Util::DelayCallback(duration, std::move(callback), iterations));
                      })
      .StaticFunction("TimerDestroyAll", &Util::TimerDestroyAll)
      .StaticFunction("GetAuditFileName", &Util::GetAuditFileName)
      .StaticFunction("LuaTraceback", &Util::LuaTraceback)
      .StaticFunction("LuaTracebackLog", &Util::LuaTracebackLog)
      .StaticFunction("GetTraceback", &Util::GetTraceback);
}
