// A host type that scripts name when they build typed containers and delegates through ScriptHelper: a
// value type or bound class that the bindings know ("int", "string", "engine.Node"), or a type made of
// others ("int[]", "List<int>", "Dictionary<string,int>", "Action<int>", "Callback<int,string>"). It knows
// how one of its values crosses to Lua and back; values are held as std::any (engine objects as
// engine::Ref, so a destroyed one reads as nil). Types are equal when their names are. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "script/Stack.h"

namespace script {
class Binder;
}

class ScriptType;
using ScriptTypePtr = std::shared_ptr<const ScriptType>;

class ScriptType {
 public:
  enum class Kind { Value, Array, List, Dictionary, Action, Callback };

  struct Conversion {
    // Reads the Lua value at an index; throws script::detail::ConversionError when it is not of the type.
    std::function<std::any(lua_State*, int)> read;
    std::function<void(lua_State*, const std::any&)> push;
    std::function<bool(const std::any&, const std::any&)> equal;
    // What a new array holds.
    std::any defaultValue;
  };

  ScriptType(std::string name, Kind kind, std::vector<ScriptTypePtr> arguments, Conversion conversion);

  // A value type with a script::Stack conversion, or a bound engine object class.
  template <class T>
  static ScriptTypePtr Of(std::string name);

  // The types scripts may name: the bindings register them. A name registered again keeps its first type.
  static void Register(ScriptTypePtr type);
  // A registered type; null for any other name. Types made of others are not found by name: scripts
  // keep the ScriptType they were given.
  static ScriptTypePtr Find(std::string_view name);
  // The same, and else the class that `binder` declares under that name, every bound class of the
  // engine and the client alike (made on first use, then registered).
  static ScriptTypePtr Find(std::string_view name, const script::Binder* binder);

  const std::string& Name() const { return name_; }
  Kind GetKind() const { return kind_; }
  bool IsDelegate() const { return kind_ == Kind::Action || kind_ == Kind::Callback; }
  // The element type of arrays and lists, the key and value types of dictionaries, the parameter types
  // of delegates.
  const std::vector<ScriptTypePtr>& Arguments() const { return arguments_; }

  std::any Read(lua_State* L, int index) const { return conversion_.read(L, index); }
  void Push(lua_State* L, const std::any& value) const { conversion_.push(L, value); }
  bool Equal(const std::any& a, const std::any& b) const { return conversion_.equal(a, b); }
  const std::any& Default() const { return conversion_.defaultValue; }

 private:
  std::string name_;
  Kind kind_;
  std::vector<ScriptTypePtr> arguments_;
  Conversion conversion_;
};

// One value with its type, as bound functions hand container elements back to scripts.
struct TypedValue {
  ScriptTypePtr type;
  std::any value;
};

// The Lua value at one argument position of a bound call, left for a ScriptType to read. Valid only
// during that call.
struct ScriptArgument {
  lua_State* L = nullptr;
  int index = 0;
};

void RegisterScriptTypeBindings(script::Binder& binder);

template <class T>
ScriptTypePtr ScriptType::Of(std::string name) {
  Conversion conversion;
  if constexpr (std::is_base_of_v<engine::Object, T>) {
    conversion.read = [](lua_State* L, int index) {
      return std::any(engine::Ref<T>(script::Stack<T*>::Get(L, index)));
    };
    conversion.push = [](lua_State* L, const std::any& value) {
      script::Stack<engine::Ref<T>>::Push(L, std::any_cast<const engine::Ref<T>&>(value));
    };
    conversion.equal = [](const std::any& a, const std::any& b) {
      return std::any_cast<const engine::Ref<T>&>(a).Get() == std::any_cast<const engine::Ref<T>&>(b).Get();
    };
    conversion.defaultValue = engine::Ref<T>();
  } else {
    static_assert(script::HasStack<T>, "a value type needs a script::Stack conversion");
    conversion.read = [](lua_State* L, int index) { return std::any(script::Stack<T>::Get(L, index)); };
    conversion.push = [](lua_State* L, const std::any& value) {
      script::Stack<T>::Push(L, std::any_cast<const T&>(value));
    };
    conversion.equal = [](const std::any& a, const std::any& b) {
      return std::any_cast<const T&>(a) == std::any_cast<const T&>(b);
    };
    conversion.defaultValue = T{};
  }
  return std::make_shared<const ScriptType>(std::move(name), Kind::Value, std::vector<ScriptTypePtr>{},
                                            std::move(conversion));
}

namespace script {

template <>
struct Stack<TypedValue> {
  static void Push(lua_State* L, const TypedValue& value);
  // Declared so that TypedValue counts as a value, never defined: typed values only travel to scripts,
  // and a binding that tried to read one would not link.
  static TypedValue Get(lua_State* L, int index);
};

// Wherever scripts hand in a type they may give the name of a registered type ("int", "engine.Node") or a
// ScriptType they were given; any other name does not convert.
template <>
struct Stack<ScriptTypePtr> {
  static void Push(lua_State* L, const ScriptTypePtr& type);
  static bool Is(lua_State* L, int index);
  static ScriptTypePtr Get(lua_State* L, int index);
};

template <>
struct Stack<ScriptArgument> {
  static constexpr bool kAcceptsNil = true;
  static bool Is(lua_State*, int) { return true; }
  static ScriptArgument Get(lua_State* L, int index) { return {L, index}; }
};

}  // namespace script
