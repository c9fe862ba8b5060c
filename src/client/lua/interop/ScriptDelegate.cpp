/*
 * Wraps a Lua function as a typed delegate that the host can call and compare. A delegate is made
 * from a plain function or from a target with a named method; Invoke checks the argument count,
 * pairs each argument with its parameter type and calls the function, with the target in front
 * when asked. IsSameHandler decides whether two separately made delegates stand for the same
 * handler, which is what lets Messenger remove a listener.
 */
#include "client/lua/interop/ScriptDelegate.h"

#include <lua.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Turns the vector into separate call arguments, since Call takes them as a parameter list. With
// two values and a target this becomes Call(target, values[0], values[1]).
template <std::size_t... I, class... Prefix>
void CallSpread(const script::LuaFunction& function, const std::vector<TypedValue>& values,
                std::index_sequence<I...>, const Prefix&... prefix) {
  function.Call(prefix..., values[I]...);
}

// Delegate types take at most four parameters.
template <class... Prefix>
void CallWith(const script::LuaFunction& function, const std::vector<TypedValue>& values,
              const Prefix&... prefix) {
  // The number of values is known only at run time but the index sequence needs it at compile
  // time, so each count has its own case.
  switch (values.size()) {
    case 0:
      return CallSpread(function, values, std::make_index_sequence<0>{}, prefix...);
    case 1:
      return CallSpread(function, values, std::make_index_sequence<1>{}, prefix...);
    case 2:
      return CallSpread(function, values, std::make_index_sequence<2>{}, prefix...);
    case 3:
      return CallSpread(function, values, std::make_index_sequence<3>{}, prefix...);
    case 4:
      return CallSpread(function, values, std::make_index_sequence<4>{}, prefix...);
    default:
      throw std::invalid_argument("a delegate takes at most four arguments");
  }
}

}  // namespace

ScriptDelegate::ScriptDelegate(ScriptTypePtr type, script::LuaValue target, std::string methodName,
                               script::LuaFunction method, bool passTarget)
    : type_(std::move(type)),
      target_(std::move(target)),
      methodName_(std::move(methodName)),
      method_(std::move(method)),
      passTarget_(passTarget) {}

std::shared_ptr<ScriptDelegate> ScriptDelegate::ForFunction(ScriptTypePtr type,
                                                            script::LuaFunction function) {
  // The function is its own target, so two delegates of one function are the same handler.
  script::LuaValue self;
  // Runs before the function is moved into the delegate below. Without a live state the target
  // stays an empty value.
  if (lua_State* L = function.LiveState("delegate of a script function")) {
    script::detail::StackGuard guard(L);
    function.Push(L);
    self = script::LuaValue::FromStack(L, -1);
  }
  return std::shared_ptr<ScriptDelegate>(
      new ScriptDelegate(std::move(type), std::move(self), {}, std::move(function), false));
}

std::shared_ptr<ScriptDelegate> ScriptDelegate::ForMethod(ScriptTypePtr type, script::LuaValue target,
                                                          std::string methodName, script::LuaFunction method,
                                                          bool passTarget) {
  return std::shared_ptr<ScriptDelegate>(new ScriptDelegate(
      std::move(type), std::move(target), std::move(methodName), std::move(method), passTarget));
}

void ScriptDelegate::Invoke(std::span<const std::any> arguments) const {
  const std::vector<ScriptTypePtr>& parameters = type_->Arguments();
  // Only the count is checked; the caller must supply values of the parameter types. An empty list
  // passes only for a type without parameters, as in Messenger's broadcasts.
  if (arguments.size() != parameters.size()) {
    throw std::invalid_argument(type_->Name() + " takes " + std::to_string(parameters.size()) +
                                " arguments, not " + std::to_string(arguments.size()));
  }
  std::vector<TypedValue> values;
  values.reserve(arguments.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) values.push_back({parameters[i], arguments[i]});
  if (passTarget_) {
    // The target goes first, where a Lua method written with a colon expects self.
    CallWith(method_, values, target_);
  } else {
    CallWith(method_, values);
  }
}

bool ScriptDelegate::IsSameHandler(const ScriptDelegate& other) const {
  // These comparisons need no Lua state, so they come first. The method function itself is not
  // compared: its name and the target stand for it.
  if (type_->Name() != other.type_->Name() || methodName_ != other.methodName_ ||
      passTarget_ != other.passTarget_) {
    return false;
  }
  lua_State* L = method_.LiveState("comparison of delegates");
  // Without a live state, or with functions of different generations, the targets are not compared
  // and the handlers count as different.
  if (!L || other.method_.Generation() != method_.Generation()) return false;
  script::detail::StackGuard guard(L);
  target_.Push(L);
  other.target_.Push(L);
  // Raw equality ignores any __eq metamethod, so two tables match only when they are the same
  // table, not when they have equal contents.
  return lua_rawequal(L, -1, -2) != 0;
}
