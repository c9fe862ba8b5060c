/*
 * Keeps the registry of named types and moves types and typed values across the Lua stack. A
 * lookup tries the registry, then the binder's classes, and registers what it makes from a class.
 * Scripts may give a type as its name or as a type object; both end as a ScriptTypePtr.
 */
#include "client/lua/interop/ScriptType.h"

#include <map>

#include "script/Binder.h"

namespace {
// Created on first use, so it is ready whenever Register is called. std::less<> lets Find search
// by string_view without building a string.
std::map<std::string, ScriptTypePtr, std::less<>>& Registered() {
  static std::map<std::string, ScriptTypePtr, std::less<>> types;
  return types;
}
}  // namespace

ScriptType::ScriptType(std::string name, Kind kind, std::vector<ScriptTypePtr> arguments,
                       Conversion conversion)
    : name_(std::move(name)),
      kind_(kind),
      arguments_(std::move(arguments)),
      conversion_(std::move(conversion)) {}

void ScriptType::Register(ScriptTypePtr type) {
  // Copied first, because the same call that uses the name moves the type away.
  const std::string name = type->Name();
  // emplace keeps an existing entry, so the first type under a name stays.
  Registered().emplace(name, std::move(type));
}

ScriptTypePtr ScriptType::Find(std::string_view name) {
  const auto& types = Registered();
  const auto found = types.find(name);
  return found == types.end() ? nullptr : found->second;
}

ScriptTypePtr ScriptType::Find(std::string_view name, const script::Binder* binder) {
  if (ScriptTypePtr type = Find(name)) return type;
  const script::detail::ClassInfo* cls = binder ? binder->FindNamed(name) : nullptr;
  // A class without a read conversion cannot serve as an element type and counts as unknown.
  if (!cls || !cls->held.read) return nullptr;
  const script::detail::HeldConversion held = cls->held;
  Conversion conversion;
  conversion.read = held.read;
  conversion.push = held.push;
  conversion.equal = held.same;
  conversion.defaultValue = held.none();
  auto type = std::make_shared<const ScriptType>(std::string(name), Kind::Value, std::vector<ScriptTypePtr>{},
                                                 conversion);
  // Later lookups of this name return this same object, without asking a binder.
  Register(type);
  return type;
}

namespace script {

void Stack<TypedValue>::Push(lua_State* L, const TypedValue& value) {
  if (value.type) {
    value.type->Push(L, value.value);
  } else {
    lua_pushnil(L);
  }
}

void Stack<ScriptTypePtr>::Push(lua_State* L, const ScriptTypePtr& type) {
  // The stack handles records of non-const ScriptType, hence the cast; the type's constness
  // returns in Get.
  Stack<std::shared_ptr<ScriptType>>::Push(L, std::const_pointer_cast<ScriptType>(type));
}

bool Stack<ScriptTypePtr>::Is(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING)
    return ScriptType::Find(Stack<std::string_view>::Get(L, index), Binder::Of(L)) != nullptr;
  // Nil is ruled out first, so a null pointer does not pass for a type.
  return !detail::IsNoneOrNil(L, index) && Stack<std::shared_ptr<ScriptType>>::Is(L, index);
}

ScriptTypePtr Stack<ScriptTypePtr>::Get(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) {
    const std::string_view name = Stack<std::string_view>::Get(L, index);
    if (ScriptTypePtr type = ScriptType::Find(name, Binder::Of(L))) return type;
    throw detail::ConversionError("no type is named '" + std::string(name) + "'");
  }
  ScriptTypePtr type =
      detail::IsNoneOrNil(L, index) ? nullptr : Stack<std::shared_ptr<ScriptType>>::Get(L, index);
  // Nil ends here as well, so callers need not handle a null type.
  if (!type) detail::ThrowExpected(L, index, "type");
  return type;
}

}  // namespace script
