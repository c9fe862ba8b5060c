// Conversions between C++ values and the Lua stack, one Stack<T> per type, and the member templates of
// LuaValue, LuaTable and LuaFunction that use them. Every Stack<T> has
//   static void Push(lua_State*, const T&)  pushes one value;
//   static bool Is(lua_State*, int index)   whether Get would succeed (overloads are chosen with it);
//   static T Get(lua_State*, int index)     converts, or throws detail::ConversionError;
// and `kAcceptsNil = true` when nil converts, so that such trailing arguments may be left out.
//
//   bool                          boolean (only)
//   integral types                number; a non-integral number or one out of the type's range does not
//                                 convert; values past 2^53 lose precision on the way to Lua
//   float, double                 number
//   enums                         number, as the underlying integer
//   std::string, base::Bytes  string (copied; Bytes are never tables)
//   std::string_view, const char* string, pointing into Lua: only valid as arguments of bound functions
//   std::vector<T>                table with keys 1..#t (read raw)
//   std::map<std::string, T>      table with string keys (read raw), with any comparator; likewise
//                                 std::unordered_map<std::string, T>
//   std::optional<T>              nil, or T
//   LuaValue                      anything
//   LuaTable, LuaFunction         table or function, or nil (a null reference)
//   std::function<R(Args...)>     a Lua function, or nil; called as a protected call (script::Error)
//   T*, engine::Ref<T>            host objects, or nil; a destroyed object reads as null
//   std::shared_ptr<T>            records shared with the script, or nil
//
// A class type without a Stack<T> of its own is a host class: bound with script::Class, it travels as
// T*, T& (arguments and results), engine::Ref<T> (engine objects) or std::shared_ptr<T> (records). A value
// type of the client gets its own Stack<T> specialisation, declared before the bindings that use it.
#pragma once

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Bytes.h"
#include "engine/Object.h"
#include "script/Error.h"
#include "script/LuaFunction.h"
#include "script/LuaRef.h"
#include "script/LuaTable.h"
#include "script/LuaValue.h"
#include "script/detail/CallFrame.h"
#include "script/detail/HostObject.h"

namespace script {

template <class T>
struct Stack {};

template <class T>
concept HasStack = requires(lua_State* L) {
  Stack<T>::Get(L, 1);
};

template <class T>
concept HostClass = std::is_class_v<T> && !HasStack<std::remove_cv_t<T>>;

namespace detail {

// A value that does not convert; what() says why ("number expected, got string").
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A bad argument of a bound function: its position (0 the receiver, -1 an assigned value) and why.
class ArgumentError : public std::runtime_error {
 public:
  ArgumentError(int position, const std::string& why) : std::runtime_error(why), position_(position) {}
  int Position() const { return position_; }

 private:
  int position_;
};

// The receiver of a member is a destroyed object; what() is its class name.
class DestroyedObject : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowExpected(lua_State* L, int index, std::string_view expected);
// Says why `value` is no T: not integral, or out of T's range.
[[noreturn]] void ThrowNotInteger(double value, const char* typeName);

// Whether the number is an integer that T holds exactly.
template <class T>
bool IsIntegerOf(double value) {
  constexpr double limit = [] {
    double power = 1;
    for (int i = 0; i < std::numeric_limits<T>::digits; ++i) power *= 2;
    return power;
  }();
  constexpr double lowest = std::is_signed_v<T> ? -limit : 0;
  // In range first, so that the cast is defined; NaN fails both comparisons.
  return value >= lowest && value < limit && static_cast<double>(static_cast<T>(value)) == value;
}

inline bool IsNoneOrNil(lua_State* L, int index) {
  return lua_type(L, index) <= LUA_TNIL;
}

template <class T>
constexpr bool kAcceptsNil = requires {
  requires Stack<T>::kAcceptsNil;
};

// Restores the stack top on the way out, exceptions included.
class StackGuard {
 public:
  explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;
  ~StackGuard() { lua_settop(L_, top_); }

 private:
  lua_State* L_;
  int top_;
};

template <class T>
constexpr const char* IntegerName() {
  constexpr bool s = std::is_signed_v<T>;
  switch (sizeof(T)) {
    case 1:
      return s ? "int8" : "uint8";
    case 2:
      return s ? "int16" : "uint16";
    case 4:
      return s ? "int32" : "uint32";
    default:
      return s ? "int64" : "uint64";
  }
}

// A live box's object as U (a class or one of its bases); null when it is something else.
template <class U>
U* BoxedAs(const Box& box) {
  if constexpr (std::is_base_of_v<engine::Object, U>) {
    return box.IsEngineObject() ? dynamic_cast<U*>(box.anchor->object) : nullptr;
  } else {
    return box.IsEngineObject() ? nullptr : static_cast<U*>(RecordAs(box, typeid(U)));
  }
}

template <class U>
void PushRecordOf(lua_State* L, U* record, std::shared_ptr<void> keep) {
  if constexpr (std::is_polymorphic_v<U>) {
    if (record) {
      PushRecord(L, record, typeid(U), dynamic_cast<void*>(record), typeid(*record), std::move(keep));
      return;
    }
  }
  PushRecord(L, record, typeid(U), record, typeid(U), std::move(keep));
}

// A Lua function held by a std::function; kept recognisable so that pushing the std::function back to
// Lua pushes the same function.
template <class Signature>
struct LuaDelegate;

template <class R, class... A>
struct LuaDelegate<R(A...)> {
  static_assert(!std::is_reference_v<R> && (std::is_void_v<R> || std::is_default_constructible_v<R>),
                "a delegate of a closed state returns R{}: results must be default-constructible values");
  R operator()(A... args) const { return function.template Call<R>(args...); }
  LuaFunction function;
};

// A C++ callable pushed to Lua as a function.
class NativeCallable {
 public:
  virtual ~NativeCallable() = default;
  virtual int Call(lua_State* L) = 0;
};
void PushNativeCallable(lua_State* L, std::unique_ptr<NativeCallable> callable);

template <class R, class... A>
void PushNativeFunction(lua_State* L, const std::function<R(A...)>& function);

}  // namespace detail

template <>
struct Stack<bool> {
  static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TBOOLEAN; }
  static bool Get(lua_State* L, int index) {
    if (!Is(L, index)) detail::ThrowExpected(L, index, "boolean");
    return lua_toboolean(L, index) != 0;
  }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Stack<T> {
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
  static bool Is(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TNUMBER && detail::IsIntegerOf<T>(lua_tonumber(L, index));
  }
  static T Get(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) detail::ThrowExpected(L, index, "number");
    const double value = lua_tonumber(L, index);
    if (!detail::IsIntegerOf<T>(value)) detail::ThrowNotInteger(value, detail::IntegerName<T>());
    return static_cast<T>(value);
  }
};

template <std::floating_point T>
struct Stack<T> {
  static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TNUMBER; }
  static T Get(lua_State* L, int index) {
    if (!Is(L, index)) detail::ThrowExpected(L, index, "number");
    return static_cast<T>(lua_tonumber(L, index));
  }
};

template <class T>
requires std::is_enum_v<T>
struct Stack<T> {
  using Underlying = std::underlying_type_t<T>;
  static void Push(lua_State* L, T value) { Stack<Underlying>::Push(L, static_cast<Underlying>(value)); }
  static bool Is(lua_State* L, int index) { return Stack<Underlying>::Is(L, index); }
  static T Get(lua_State* L, int index) { return static_cast<T>(Stack<Underlying>::Get(L, index)); }
};

template <>
struct Stack<std::string_view> {
  static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
  static std::string_view Get(lua_State* L, int index) {
    if (!Is(L, index)) detail::ThrowExpected(L, index, "string");
    std::size_t size = 0;
    const char* data = lua_tolstring(L, index, &size);
    return {data, size};
  }
};

template <>
struct Stack<std::string> {
  static void Push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
  static std::string Get(lua_State* L, int index) {
    return std::string(Stack<std::string_view>::Get(L, index));
  }
};

template <>
struct Stack<const char*> {
  static constexpr bool kAcceptsNil = true;
  static void Push(lua_State* L, const char* value) {
    if (value) {
      lua_pushstring(L, value);
    } else {
      lua_pushnil(L);
    }
  }
  static bool Is(lua_State* L, int index) {
    return detail::IsNoneOrNil(L, index) || lua_type(L, index) == LUA_TSTRING;
  }
  static const char* Get(lua_State* L, int index) {
    if (detail::IsNoneOrNil(L, index)) return nullptr;
    return Stack<std::string_view>::Get(L, index).data();
  }
};

template <>
struct Stack<base::Bytes> {
  static void Push(lua_State* L, const base::Bytes& value) {
    lua_pushlstring(L, reinterpret_cast<const char*>(value.data()), value.size());
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TSTRING; }
  static base::Bytes Get(lua_State* L, int index) {
    const std::string_view text = Stack<std::string_view>::Get(L, index);
    return base::Bytes(text.begin(), text.end());
  }
};

template <class T>
struct Stack<std::vector<T>> {
  static void Push(lua_State* L, const std::vector<T>& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    int key = 0;
    for (const auto& value : values) {
      Stack<T>::Push(L, value);
      lua_rawseti(L, -2, ++key);
    }
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
  static std::vector<T> Get(lua_State* L, int index) {
    if (!Is(L, index)) detail::ThrowExpected(L, index, "table");
    const int table = index > 0 ? index : lua_gettop(L) + index + 1;
    const std::size_t size = lua_objlen(L, table);
    std::vector<T> values;
    values.reserve(size);
    for (std::size_t i = 1; i <= size; ++i) {
      lua_rawgeti(L, table, static_cast<int>(i));
      try {
        values.push_back(Stack<T>::Get(L, -1));
      } catch (const detail::ConversionError& e) {
        lua_pop(L, 1);
        throw detail::ConversionError("element " + std::to_string(i) + ": " + e.what());
      }
      lua_pop(L, 1);
    }
    return values;
  }
};

namespace detail {
// Tables with string keys, for any map from std::string.
template <class Map>
struct StringKeyedStack {
  using T = typename Map::mapped_type;
  static void Push(lua_State* L, const Map& values) {
    lua_createtable(L, 0, static_cast<int>(values.size()));
    for (const auto& [key, value] : values) {
      lua_pushlstring(L, key.data(), key.size());
      Stack<T>::Push(L, value);
      lua_rawset(L, -3);
    }
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
  static Map Get(lua_State* L, int index) {
    if (!Is(L, index)) ThrowExpected(L, index, "table");
    const int table = index > 0 ? index : lua_gettop(L) + index + 1;
    Map values;
    lua_pushnil(L);
    while (lua_next(L, table)) {
      try {
        if (lua_type(L, -2) != LUA_TSTRING) {
          throw ConversionError("key: string expected, got " + std::string(luaL_typename(L, -2)));
        }
        std::string key(Stack<std::string_view>::Get(L, -2));
        try {
          values.emplace(key, Stack<T>::Get(L, -1));
        } catch (const ConversionError& e) {
          throw ConversionError("field '" + key + "': " + e.what());
        }
      } catch (...) {
        lua_pop(L, 2);
        throw;
      }
      lua_pop(L, 1);
    }
    return values;
  }
};
}  // namespace detail

template <class T, class Compare, class Allocator>
struct Stack<std::map<std::string, T, Compare, Allocator>>
    : detail::StringKeyedStack<std::map<std::string, T, Compare, Allocator>> {};
template <class T, class Hash, class Equal, class Allocator>
struct Stack<std::unordered_map<std::string, T, Hash, Equal, Allocator>>
    : detail::StringKeyedStack<std::unordered_map<std::string, T, Hash, Equal, Allocator>> {};

template <class T>
struct Stack<std::optional<T>> {
  static constexpr bool kAcceptsNil = true;
  static void Push(lua_State* L, const std::optional<T>& value) {
    if (value) {
      Stack<T>::Push(L, *value);
    } else {
      lua_pushnil(L);
    }
  }
  static bool Is(lua_State* L, int index) { return detail::IsNoneOrNil(L, index) || Stack<T>::Is(L, index); }
  static std::optional<T> Get(lua_State* L, int index) {
    if (detail::IsNoneOrNil(L, index)) return std::nullopt;
    return Stack<T>::Get(L, index);
  }
};

template <>
struct Stack<LuaValue> {
  static constexpr bool kAcceptsNil = true;
  static void Push(lua_State* L, const LuaValue& value) { value.Push(L); }
  static bool Is(lua_State*, int) { return true; }
  static LuaValue Get(lua_State* L, int index) { return LuaValue::FromStack(L, index); }
};

namespace detail {
// Tables and functions: a reference to a value of one Lua type, or a null reference for nil.
template <class Reference, int kType, const char* kName>
struct ReferenceStack {
  static constexpr bool kAcceptsNil = true;
  static void Push(lua_State* L, const Reference& value) { value.Push(L); }
  static bool Is(lua_State* L, int index) { return IsNoneOrNil(L, index) || lua_type(L, index) == kType; }
  static Reference Get(lua_State* L, int index) {
    if (IsNoneOrNil(L, index)) return Reference();
    if (lua_type(L, index) != kType) ThrowExpected(L, index, kName);
    return Reference(LuaRef::FromStack(L, index));
  }
};
inline constexpr char kTableName[] = "table";
inline constexpr char kFunctionName[] = "function";
}  // namespace detail

template <>
struct Stack<LuaTable> : detail::ReferenceStack<LuaTable, LUA_TTABLE, detail::kTableName> {};
template <>
struct Stack<LuaFunction> : detail::ReferenceStack<LuaFunction, LUA_TFUNCTION, detail::kFunctionName> {};

template <class R, class... A>
struct Stack<std::function<R(A...)>> {
  using Function = std::function<R(A...)>;
  static constexpr bool kAcceptsNil = true;
  static void Push(lua_State* L, const Function& function) {
    if (!function) {
      lua_pushnil(L);
    } else if (const auto* delegate = function.template target<detail::LuaDelegate<R(A...)>>()) {
      delegate->function.Push(L);
    } else {
      detail::PushNativeFunction(L, function);
    }
  }
  static bool Is(lua_State* L, int index) { return Stack<LuaFunction>::Is(L, index); }
  static Function Get(lua_State* L, int index) {
    LuaFunction function = Stack<LuaFunction>::Get(L, index);
    if (function.IsNull()) return Function();
    return detail::LuaDelegate<R(A...)>{std::move(function)};
  }
};

template <class T>
requires HostClass<T>
struct Stack<T*> {
  using U = std::remove_const_t<T>;
  static constexpr bool kAcceptsNil = true;
  static void Push(lua_State* L, T* object) {
    if constexpr (std::is_base_of_v<engine::Object, U>) {
      detail::PushEngineObject(L, const_cast<U*>(object), typeid(U));
    } else {
      detail::PushRecordOf(L, const_cast<U*>(object), nullptr);
    }
  }
  static bool Is(lua_State* L, int index) {
    if (detail::IsNoneOrNil(L, index)) return true;
    const detail::Box* box = detail::ToBox(L, index);
    return box && (!box->Alive() || detail::BoxedAs<U>(*box));
  }
  static T* Get(lua_State* L, int index) {
    if (detail::IsNoneOrNil(L, index)) return nullptr;
    const detail::Box* box = detail::ToBox(L, index);
    if (box && !box->Alive()) return nullptr;
    U* object = box ? detail::BoxedAs<U>(*box) : nullptr;
    if (!object) detail::ThrowExpected(L, index, detail::ClassNameFor(L, typeid(U)));
    return object;
  }
};

template <class T>
struct Stack<engine::Ref<T>> {
  static constexpr bool kAcceptsNil = true;
  static void Push(lua_State* L, const engine::Ref<T>& ref) { Stack<T*>::Push(L, ref.Get()); }
  static bool Is(lua_State* L, int index) { return Stack<T*>::Is(L, index); }
  static engine::Ref<T> Get(lua_State* L, int index) { return engine::Ref<T>(Stack<T*>::Get(L, index)); }
};

template <class T>
requires HostClass<T>
struct Stack<std::shared_ptr<T>> {
  using U = std::remove_const_t<T>;
  static_assert(!std::is_base_of_v<engine::Object, U>,
                "engine objects belong to the scene graph: pass them as T*, T& or engine::Ref<T>");
  static constexpr bool kAcceptsNil = true;
  static void Push(lua_State* L, const std::shared_ptr<T>& record) {
    if (!record) {
      lua_pushnil(L);
      return;
    }
    detail::PushRecordOf(L, const_cast<U*>(record.get()), std::const_pointer_cast<U>(record));
  }
  static bool Is(lua_State* L, int index) {
    if (detail::IsNoneOrNil(L, index)) return true;
    const detail::Box* box = detail::ToBox(L, index);
    return box && !box->IsEngineObject() && (!box->Alive() || (box->keep && detail::BoxedAs<U>(*box)));
  }
  static std::shared_ptr<T> Get(lua_State* L, int index) {
    const detail::Box* box = detail::IsNoneOrNil(L, index) ? nullptr : detail::ToBox(L, index);
    if (!box) {
      if (detail::IsNoneOrNil(L, index)) return nullptr;
      detail::ThrowExpected(L, index, detail::ClassNameFor(L, typeid(U)));
    }
    if (!box->Alive()) return nullptr;
    U* object = detail::BoxedAs<U>(*box);
    if (!object) detail::ThrowExpected(L, index, detail::ClassNameFor(L, typeid(U)));
    if (!box->keep) {
      throw detail::ConversionError(detail::ClassNameFor(L, typeid(U)) +
                                    " is borrowed from C++ and cannot be shared");
    }
    return std::shared_ptr<T>(box->keep, object);
  }
};

namespace detail {

// Pushes any C++ value: arrays of char as strings, host classes by address, the rest through Stack.
template <class T>
void PushValue(lua_State* L, const T& value) {
  if constexpr (std::is_array_v<T>) {
    Stack<const std::remove_extent_t<T>*>::Push(L, value);
  } else if constexpr (HostClass<T>) {
    Stack<const T*>::Push(L, &value);
  } else {
    Stack<T>::Push(L, value);
  }
}

// Pushes the result of a bound function, whose declared type is R.
template <class R, class V>
void PushResult(lua_State* L, const V& value) {
  using Plain = std::remove_cvref_t<R>;
  static_assert(!HostClass<Plain> || std::is_lvalue_reference_v<R>,
                "return host objects by pointer, reference, engine::Ref or std::shared_ptr");
  PushValue<Plain>(L, value);
}

// Converts the value at `index` for a C++ caller; what does not convert throws script::Error.
[[noreturn]] void ThrowResultError(std::string_view what, std::string_view name, const ConversionError& e);

template <class T>
T ResultAs(lua_State* L, int index, std::string_view what, std::string_view name = {}) {
  static_assert(!std::is_same_v<T, std::string_view> && !std::is_same_v<T, const char*>,
                "views into Lua strings do not outlive the call: convert to std::string");
  try {
    return Stack<T>::Get(L, index);
  } catch (const ConversionError& e) {
    ThrowResultError(what, name, e);
  }
}

// How one parameter P of a bound function is read: held in a local for the call, then handed over.
template <class P>
struct Param {
  using V = std::remove_cvref_t<P>;
  static constexpr bool kHostReference = std::is_lvalue_reference_v<P> && HostClass<V>;
  static_assert(kHostReference || !HostClass<V>, "host objects are passed by pointer or reference");
  using Held = std::conditional_t<kHostReference, V*, V>;
  static constexpr bool kMayBeOmitted = !kHostReference && kAcceptsNil<V>;

  static bool Is(lua_State* L, int index) {
    if constexpr (kHostReference) {
      return !IsNoneOrNil(L, index) && Stack<V*>::Is(L, index) && Stack<V*>::Get(L, index) != nullptr;
    } else {
      return Stack<V>::Is(L, index);
    }
  }
  static Held Get(lua_State* L, int index) {
    if constexpr (kHostReference) {
      V* object = Stack<V*>::Get(L, index);
      if (!object) ThrowExpected(L, index, ClassNameFor(L, typeid(V)));
      return object;
    } else {
      return Stack<V>::Get(L, index);
    }
  }
  static decltype(auto) Use(Held& held) {
    if constexpr (kHostReference) {
      return (*held);
    } else if constexpr (std::is_lvalue_reference_v<P>) {
      return (held);
    } else {
      return std::move(held);
    }
  }
};

template <class P>
typename Param<P>::Held ReadArgument(lua_State* L, int index, int position) {
  try {
    return Param<P>::Get(L, index);
  } catch (const ConversionError& e) {
    throw ArgumentError(position, e.what());
  }
}

template <class... P>
struct TypeList {};

template <class... P>
struct Params {
  static constexpr int kCount = static_cast<int>(sizeof...(P));
  // Trailing parameters that take nil may be left out.
  static constexpr int kRequired = [] {
    constexpr bool omittable[] = {Param<P>::kMayBeOmitted..., false};
    int required = kCount;
    while (required > 0 && omittable[required - 1]) --required;
    return required;
  }();
  using Held = std::tuple<typename Param<P>::Held...>;

  static int Given(lua_State* L, int first) { return lua_gettop(L) - first + 1; }

  static bool Matches(lua_State* L, int first) {
    const int given = Given(L, first);
    return given >= kRequired && given <= kCount && MatchEach(L, first, std::index_sequence_for<P...>{});
  }
  static Held Read(lua_State* L, int first) {
    if (Given(L, first) > kCount) {
      throw ArgumentError(kCount + 1, "at most " + std::to_string(kCount) + " arguments expected");
    }
    return ReadEach(L, first, std::index_sequence_for<P...>{});
  }

 private:
  template <std::size_t... I>
  static bool MatchEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first,
                        std::index_sequence<I...>) {
    return (Param<P>::Is(L, first + static_cast<int>(I)) && ...);
  }
  template <std::size_t... I>
  static Held ReadEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, std::index_sequence<I...>) {
    // Braces: the arguments are read left to right, so the first bad one is the one reported.
    return Held{ReadArgument<P>(L, first + static_cast<int>(I), static_cast<int>(I) + 1)...};
  }
};

template <class R, class... P, std::size_t... I, class F>
int CallHeld(lua_State* L, std::tuple<typename Param<P>::Held...>& held, std::index_sequence<I...>,
             F& function) {
  if constexpr (std::is_void_v<R>) {
    function(Param<P>::Use(std::get<I>(held))...);
    return 0;
  } else {
    decltype(auto) result = function(Param<P>::Use(std::get<I>(held))...);
    PushResult<R>(L, result);
    return 1;
  }
}

// Reads the arguments from stack index `first` on, calls `function` with them and pushes its result of
// declared type R. Returns the number of results.
template <class R, class... P, class F>
int CallAndPush(lua_State* L, int first, TypeList<P...>, F&& function) {
  auto held = Params<P...>::Read(L, first);
  return CallHeld<R, P...>(L, held, std::index_sequence_for<P...>{}, function);
}

template <class... P>
bool Matches(lua_State* L, int first, TypeList<P...>) {
  return Params<P...>::Matches(L, first);
}

template <class R, class... A>
void PushNativeFunction(lua_State* L, const std::function<R(A...)>& function) {
  struct Native final : NativeCallable {
    explicit Native(std::function<R(A...)> f) : function(std::move(f)) {}
    int Call(lua_State* L) override { return CallAndPush<R>(L, 1, TypeList<A...>{}, function); }
    std::function<R(A...)> function;
  };
  PushNativeCallable(L, std::make_unique<Native>(function));
}

// Pushes table[key] of the table at absolute index `table`, through its metatable when it has one.
// An error in a metamethod throws script::Error.
void GetField(lua_State* L, int table, std::string_view key);
void GetField(lua_State* L, int table, std::int64_t key);
// Pops the value on top of the stack into table[key], likewise.
void SetField(lua_State* L, int table, std::string_view key);
void SetField(lua_State* L, int table, std::int64_t key);
// Pushes table[name]; throws script::Error when it is not a function.
void PushMethod(lua_State* L, int table, std::string_view name);

template <class T>
T DefaultOf() {
  if constexpr (!std::is_void_v<T>) return T{};
}

}  // namespace detail

template <class T>
T LuaValue::As() const {
  lua_State* L = ref_.LiveState("conversion of a Lua value");
  if (!L) return T{};
  detail::StackGuard guard(L);
  ref_.Push(L);
  return detail::ResultAs<T>(L, -1, "Lua value");
}

namespace detail {
inline std::string_view KeyName(std::string_view key) {
  return key;
}
inline std::string KeyName(std::int64_t key) {
  return std::to_string(key);
}
}  // namespace detail

template <class T, class Key>
T LuaTable::Read(Key key) const {
  lua_State* L = LiveState("read of a Lua table field");
  if (!L) return T{};
  detail::StackGuard guard(L);
  Push(L);
  detail::GetField(L, lua_gettop(L), key);
  return detail::ResultAs<T>(L, -1, "field", detail::KeyName(key));
}

template <class T, class Key>
void LuaTable::Write(Key key, const T& value) const {
  lua_State* L = LiveState("write of a Lua table field");
  if (!L) return;
  detail::StackGuard guard(L);
  Push(L);
  const int table = lua_gettop(L);
  detail::PushValue(L, value);
  detail::SetField(L, table, key);
}

template <class R, class... Args>
R LuaTable::Call(std::string_view name, const Args&... args) const {
  detail::StateCore* core = LiveCore("call of a Lua table function");
  if (!core) return detail::DefaultOf<R>();
  detail::CallFrame frame(*core);
  lua_State* L = frame.State();
  PushLive(L);
  const int table = lua_gettop(L);
  detail::PushMethod(L, table, name);
  lua_pushvalue(L, table);
  (detail::PushValue(L, args), ...);
  frame.Run(static_cast<int>(sizeof...(Args)) + 1, std::is_void_v<R> ? 0 : 1);
  // The result takes the method's place, above the table.
  if constexpr (!std::is_void_v<R>) return detail::ResultAs<R>(L, table + 1, "result of", name);
}

template <class R, class... Args>
R LuaFunction::Call(const Args&... args) const {
  detail::StateCore* core = LiveCore("call of a Lua function");
  if (!core) return detail::DefaultOf<R>();
  detail::CallFrame frame(*core);
  lua_State* L = frame.State();
  PushLive(L);
  (detail::PushValue(L, args), ...);
  frame.Run(static_cast<int>(sizeof...(Args)), std::is_void_v<R> ? 0 : 1);
  if constexpr (!std::is_void_v<R>)
    return detail::ResultAs<R>(L, frame.FirstResult(), "result of a Lua function");
}

template <class... Args>
std::vector<LuaValue> LuaFunction::CallResults(const Args&... args) const {
  detail::StateCore* core = LiveCore("call of a Lua function");
  if (!core) return {};
  detail::CallFrame frame(*core);
  lua_State* L = frame.State();
  PushLive(L);
  (detail::PushValue(L, args), ...);
  frame.Run(static_cast<int>(sizeof...(Args)), LUA_MULTRET);
  return frame.Results();
}

}  // namespace script
