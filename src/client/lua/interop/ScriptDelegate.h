// A typed host delegate that scripts make through ScriptHelper (or hand in as a plain function): an
// Action or Callback type bound to a script function, to the method of a name on a target (a host
// object or a script table, called with the target first), or to the static function of a name on a
// class table. It holds references into one Lua state: once that state is closed, calls are logged
// no-ops. Main thread only.
#pragma once

#include <any>
#include <memory>
#include <span>
#include <string>

#include "client/lua/interop/ScriptType.h"
#include "script/LuaFunction.h"
#include "script/LuaValue.h"

namespace script {
class Binder;
}

class ScriptDelegate {
 public:
  // `type` is a delegate type: Action or Callback with its parameter types.
  static std::shared_ptr<ScriptDelegate> ForFunction(ScriptTypePtr type, script::LuaFunction function);
  // `method` is target[methodName]; with `passTarget` the target goes first on each call, as for a
  // method, otherwise it only tells delegates apart, as for a class table's static function.
  static std::shared_ptr<ScriptDelegate> ForMethod(ScriptTypePtr type, script::LuaValue target,
                                                   std::string methodName, script::LuaFunction method,
                                                   bool passTarget);

  const ScriptTypePtr& Type() const { return type_; }

  // One argument per parameter type, each holding a value of that type, or std::invalid_argument.
  // A script error throws script::Error.
  void Invoke(std::span<const std::any> arguments) const;

  // The same function, or the same method name on the same target, under the same type: how a
  // listener that was added is found again to be removed.
  bool IsSameHandler(const ScriptDelegate& other) const;

 private:
  ScriptDelegate(ScriptTypePtr type, script::LuaValue target, std::string methodName,
                 script::LuaFunction method, bool passTarget);

  ScriptTypePtr type_;
  script::LuaValue target_;
  std::string methodName_;
  script::LuaFunction method_;
  bool passTarget_;
};

void RegisterScriptDelegateBindings(script::Binder& binder);
