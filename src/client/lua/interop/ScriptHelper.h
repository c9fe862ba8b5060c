// Lets scripts build typed host values for host interfaces that need them: arrays, lists and
// dictionaries of the types the bindings know, and Action and Callback delegates bound to named
// methods. Without reflection it is a registry of the known types (each with its conversions) from which
// the container and delegate types are made on demand. Every failure throws std::invalid_argument (or
// script::Error from script code), which reaches the calling script as a Lua error. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/lua/interop/ScriptArray.h"
#include "client/lua/interop/ScriptDelegate.h"
#include "client/lua/interop/ScriptDictionary.h"
#include "client/lua/interop/ScriptList.h"
#include "client/lua/interop/ScriptType.h"
#include "engine/Component.h"
#include "engine/Node.h"

namespace script {
class Binder;
}

class ScriptHelper {
 public:
  // Makes `name` known to scripts as an element and parameter type (ScriptType::Register).
  template <class T>
  static void AddType(std::string name) {
    ScriptType::Register(ScriptType::Of<T>(std::move(name)));
  }

  // The node's component of the registered component type `typeName`, added when it has none; null
  // (logged by the node) for a name the component registry does not know.
  static engine::Component* AddMissingComponent(engine::Node& node, std::string_view typeName);

  static std::shared_ptr<ScriptArray> CreateArrayInstance(const ScriptTypePtr& type, std::size_t count);
  static std::shared_ptr<ScriptList> CreateListInstance(const ScriptTypePtr& type);
  static std::shared_ptr<ScriptDictionary> CreateDictionaryInstance(const ScriptTypePtr& keyType,
                                                                    const ScriptTypePtr& valueType);

  static ScriptTypePtr MakeGenericListType(const ScriptTypePtr& type);
  static ScriptTypePtr MakeGenericDictionaryType(const ScriptTypePtr& keyType,
                                                 const ScriptTypePtr& valueType);
  // Action with up to four parameters, Callback with up to three.
  static ScriptTypePtr MakeGenericActionType(const std::vector<ScriptTypePtr>& types);
  static ScriptTypePtr MakeGenericCallbackType(const std::vector<ScriptTypePtr>& types);

  // A delegate of the Action (or Callback) type for `types`. `targetOrType` is a host object or script
  // table, whose method `methodName` is called with it first; or the dotted name of a class table
  // ("engine.Object", "Util"), whose static function `methodName` is called. The method must exist when
  // the delegate is made; which overload runs is chosen by the arguments of each call.
  static std::shared_ptr<ScriptDelegate> CreateActionDelegate(ScriptArgument targetOrType,
                                                              const std::string& methodName,
                                                              const std::vector<ScriptTypePtr>& types);
  static std::shared_ptr<ScriptDelegate> CreateCallbackDelegate(ScriptArgument targetOrType,
                                                                const std::string& methodName,
                                                                const std::vector<ScriptTypePtr>& types);

 private:
  using MakeGenericDelegateType = ScriptTypePtr (*)(const std::vector<ScriptTypePtr>&);

  static ScriptTypePtr MakeArrayType(const ScriptTypePtr& type);
  static ScriptTypePtr MakeDelegateType(ScriptType::Kind kind, const std::vector<ScriptTypePtr>& types);
  static std::shared_ptr<ScriptDelegate> InnerCreateDelegate(MakeGenericDelegateType make,
                                                             ScriptArgument targetOrType,
                                                             const std::string& methodName,
                                                             const std::vector<ScriptTypePtr>& types);
};

void RegisterScriptHelperBindings(script::Binder& binder);
