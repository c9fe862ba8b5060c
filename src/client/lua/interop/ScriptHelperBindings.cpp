/*
 * Registers the basic value types by name and exposes ScriptHelper's functions to scripts. Script
 * code names a type by string or passes a type object, and the functions receive it as a
 * ScriptTypePtr. The four functions that take a parameter list go through small lambdas, so that a
 * script can leave the list out.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/lua/interop/ScriptHelper.h"
#include "script/Class.h"
#include "script/EngineValues.h"

namespace {

// A null or missing list of parameter types means none.
using Types = std::optional<std::vector<ScriptTypePtr>>;
// Gives an empty list for a missing one, which makes the plain "Action" or "Callback" type.
std::vector<ScriptTypePtr> Listed(const Types& types) {
  return types.value_or(std::vector<ScriptTypePtr>{});
}

// The value types of the scripts. Bound classes, the engine's and the client's, are known by the names
// the binder declares them under.
void AddKnownTypes() {
  // The registry is shared by the whole process and keeps the first type under a name, so running
  // this again for another binder changes nothing.
  ScriptHelper::AddType<bool>("bool");
  ScriptHelper::AddType<std::int32_t>("int");
  ScriptHelper::AddType<std::int64_t>("long");
  ScriptHelper::AddType<float>("float");
  ScriptHelper::AddType<double>("double");
  ScriptHelper::AddType<std::string>("string");
  ScriptHelper::AddType<engine::Vector2>("engine.Vector2");
  ScriptHelper::AddType<engine::Vector3>("engine.Vector3");
  ScriptHelper::AddType<engine::Color>("engine.Color");
  ScriptHelper::AddType<engine::Rect>("engine.Rect");
}

}  // namespace

void RegisterScriptHelperBindings(script::Binder& binder) {
  // Done before scripts can look up a type: ScriptType::Find tries registered names first, so
  // these win over a bound class of the same name.
  AddKnownTypes();
  script::Class<ScriptHelper>(binder, "ScriptHelper")
      .StaticFunction("AddMissingComponent", &ScriptHelper::AddMissingComponent)
      .StaticFunction("CreateArrayInstance", &ScriptHelper::CreateArrayInstance)
      .StaticFunction("CreateListInstance", &ScriptHelper::CreateListInstance)
      .StaticFunction("CreateDictionaryInstance", &ScriptHelper::CreateDictionaryInstance)
      .StaticFunction("MakeGenericListType", &ScriptHelper::MakeGenericListType)
      .StaticFunction("MakeGenericDictionaryType", &ScriptHelper::MakeGenericDictionaryType)
      .StaticFunction("MakeGenericActionType",
                      [](const Types& types) { return ScriptHelper::MakeGenericActionType(Listed(types)); })
      .StaticFunction("MakeGenericCallbackType",
                      [](const Types& types) { return ScriptHelper::MakeGenericCallbackType(Listed(types)); })
      .StaticFunction("CreateActionDelegate",
                      [](ScriptArgument target, const std::string& method, const Types& types) {
                        return ScriptHelper::CreateActionDelegate(target, method, Listed(types));
                      })
      .StaticFunction("CreateCallbackDelegate",
                      [](ScriptArgument target, const std::string& method, const Types& types) {
                        return ScriptHelper::CreateCallbackDelegate(target, method, Listed(types));
                      });
}
