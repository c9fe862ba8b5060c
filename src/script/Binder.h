// The script-facing declarations of C++ classes, made by registration functions through script::Class,
// and applied to every LuaState opened with the binder. It also knows how hot-fix arguments and results
// of each bound type travel to and from scripts. Declarations must be complete before a state opens;
// the binder must outlive its states. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "script/Stack.h"
#include "script/detail/ClassInfo.h"

namespace script {

namespace detail {
// How a value held by std::any is pushed, and a Lua value read back into a std::any.
struct HotfixConversion {
  void (*push)(lua_State*, const std::any&) = nullptr;
  // Null for types that cannot be results (views into Lua strings). Throws ConversionError.
  std::any (*get)(lua_State*, int) = nullptr;
};
}  // namespace detail

class Binder {
 public:
  // Knows bool, the arithmetic types, std::string, const char* and base::Bytes for hot-fixes.
  Binder();
  Binder(const Binder&) = delete;
  Binder& operator=(const Binder&) = delete;
  ~Binder();

  // The client's binder: every library's registration functions add to it at start-up, and a LuaState
  // opened without one of its own uses it.
  static Binder& Global();

  // Lets hot-fix slots whose argument or result type is T reach scripts (T needs a Stack<T>). Bound
  // classes add their pointer, engine::Ref and std::shared_ptr types themselves.
  template <class T>
  void AddHotfixType();

  // For script::Class: the class declared for `type` under `name`, made on first use. Declaring a type
  // under a second name, or a name for a second type, is logged and goes to a declaration no state uses.
  detail::ClassInfo& Declare(std::string_view name, std::type_index type, detail::ClassKind kind);
  void SetBase(detail::ClassInfo& cls, std::type_index base, void* (*toBase)(void*));

  // For the states: null when the type is not bound.
  const detail::ClassInfo* Find(std::type_index type) const;
  // The class declared under this script name ("engine.Node", "GameLua"); null for any other name.
  const detail::ClassInfo* FindNamed(std::string_view name) const;
  // The binder the state of `L` was opened with; null for a state the bridge did not open.
  static const Binder* Of(lua_State* L);
  // Sorted by name, so that "engine" comes before "engine.Node".
  std::vector<const detail::ClassInfo*> Classes() const;
  const detail::HotfixConversion* FindHotfixConversion(std::type_index type) const;

 private:
  std::map<std::string, std::unique_ptr<detail::ClassInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, detail::ClassInfo*> byType_;
  std::vector<std::unique_ptr<detail::ClassInfo>> rejected_;
  std::unordered_map<std::type_index, detail::HotfixConversion> hotfixTypes_;
};

template <class T>
void Binder::AddHotfixType() {
  detail::HotfixConversion conversion;
  conversion.push = [](lua_State* L, const std::any& value) {
    detail::PushValue(L, std::any_cast<const T&>(value));
  };
  if constexpr (!std::is_same_v<T, const char*> && !std::is_same_v<T, std::string_view>) {
    conversion.get = [](lua_State* L, int index) { return std::any(Stack<T>::Get(L, index)); };
  }
  hotfixTypes_[typeid(T)] = conversion;
}

}  // namespace script
