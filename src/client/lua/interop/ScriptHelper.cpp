/*
 * Builds the container and delegate types from their element or parameter types, and the instances
 * that scripts ask for. A type made here is a name such as "Dictionary<string,List<int>>", a kind,
 * its arguments and a Conversion that moves the shared record between Lua and std::any. Types are
 * made afresh on each call and are not registered, so records are matched by type name. Delegates
 * take one more path: the target and method are looked up on the Lua stack, then bound under the
 * made type.
 */
#include "client/lua/interop/ScriptHelper.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "script/Class.h"

namespace {

using script::detail::ConversionError;

// "Name<A,B>", appended piece by piece: optimised builds warn about the temporaries of + chains.
std::string GenericName(std::string_view name, const std::vector<ScriptTypePtr>& arguments) {
  std::string text(name);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // The first argument opens the bracket and later ones follow a comma; with no arguments the
    // name stays bare, as in "Action".
    text.append(i == 0 ? "<" : ",").append(arguments[i]->Name());
  }
  if (!arguments.empty()) text.append(">");
  return text;
}

// Containers and delegates travel as the records that hold them; a record of another type of the same
// kind ("string[]" for "int[]") does not convert.
template <class Held>
ScriptType::Conversion RecordConversion(std::string name) {
  ScriptType::Conversion conversion;
  conversion.read = [name](lua_State* L, int index) {
    std::shared_ptr<Held> value = script::Stack<std::shared_ptr<Held>>::Get(L, index);
    // Names are compared, not pointers, since two calls that make "List<int>" give two distinct
    // type objects. A null record passes and stays null.
    if (value && value->Type()->Name() != name) {
      throw ConversionError(name + " expected, got " + value->Type()->Name());
    }
    return std::any(std::move(value));
  };
  conversion.push = [](lua_State* L, const std::any& value) {
    script::Stack<std::shared_ptr<Held>>::Push(L, std::any_cast<const std::shared_ptr<Held>&>(value));
  };
  // Two records are equal when they are the same object; their contents are not compared.
  conversion.equal = [](const std::any& a, const std::any& b) {
    return std::any_cast<const std::shared_ptr<Held>&>(a) == std::any_cast<const std::shared_ptr<Held>&>(b);
  };
  // The default is a null pointer of the exact held type, since the any_cast in push and equal
  // would throw on an empty std::any.
  conversion.defaultValue = std::shared_ptr<Held>();
  return conversion;
}

// Makes the type whose values are records of Held. The conversion takes its copy of the name
// first, because the name is then moved into the type.
template <class Held>
ScriptTypePtr MakeRecordType(std::string name, ScriptType::Kind kind, std::vector<ScriptTypePtr> arguments) {
  ScriptType::Conversion conversion = RecordConversion<Held>(name);
  return std::make_shared<const ScriptType>(std::move(name), kind, std::move(arguments),
                                            std::move(conversion));
}

// The parts of a dotted class name, each a table below the globals; leaves the last one on top.
void PushClassTable(lua_State* L, const std::string& name) {
  // The globals table is the first parent, copied to the top so that the loop can treat every
  // level alike.
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = name.find('.', start);
    // For "engine.Object" the first pass takes "engine" (dot at 6, next start 7) and the second
    // takes "Object", where no dot is left and the loop ends.
    const std::string part = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    script::detail::GetField(L, lua_gettop(L), part);
    if (!lua_istable(L, -1)) throw std::invalid_argument("no class table is named '" + name + "'");
    // Drops the parent from under the table just found, so one value remains however deep the name
    // goes.
    lua_remove(L, -2);
    if (dot == std::string::npos) return;
    start = dot + 1;
  }
}

}  // namespace

engine::Component* ScriptHelper::AddMissingComponent(engine::Node& node, std::string_view typeName) {
  if (engine::Component* component = node.GetComponent(typeName)) return component;
  return node.AddComponent(typeName);
}

std::shared_ptr<ScriptArray> ScriptHelper::CreateArrayInstance(const ScriptTypePtr& type, std::size_t count) {
  return std::make_shared<ScriptArray>(MakeArrayType(type), count);
}

std::shared_ptr<ScriptList> ScriptHelper::CreateListInstance(const ScriptTypePtr& type) {
  return std::make_shared<ScriptList>(MakeGenericListType(type));
}

std::shared_ptr<ScriptDictionary> ScriptHelper::CreateDictionaryInstance(const ScriptTypePtr& keyType,
                                                                         const ScriptTypePtr& valueType) {
  return std::make_shared<ScriptDictionary>(MakeGenericDictionaryType(keyType, valueType));
}

ScriptTypePtr ScriptHelper::MakeArrayType(const ScriptTypePtr& type) {
  return MakeRecordType<ScriptArray>(type->Name() + "[]", ScriptType::Kind::Array, {type});
}

ScriptTypePtr ScriptHelper::MakeGenericListType(const ScriptTypePtr& type) {
  return MakeRecordType<ScriptList>(GenericName("List", {type}), ScriptType::Kind::List, {type});
}

ScriptTypePtr ScriptHelper::MakeGenericDictionaryType(const ScriptTypePtr& keyType,
                                                      const ScriptTypePtr& valueType) {
  return MakeRecordType<ScriptDictionary>(GenericName("Dictionary", {keyType, valueType}),
                                          ScriptType::Kind::Dictionary, {keyType, valueType});
}

// The limit of four matches the four arguments that the script side's Invoke accepts.
ScriptTypePtr ScriptHelper::MakeGenericActionType(const std::vector<ScriptTypePtr>& types) {
  if (types.size() > 4) {
    throw std::invalid_argument("an Action takes at most 4 parameter types, not " +
                                std::to_string(types.size()));
  }
  return MakeDelegateType(ScriptType::Kind::Action, types);
}

ScriptTypePtr ScriptHelper::MakeGenericCallbackType(const std::vector<ScriptTypePtr>& types) {
  if (types.size() > 3) {
    throw std::invalid_argument("a Callback takes at most 3 parameter types, not " +
                                std::to_string(types.size()));
  }
  return MakeDelegateType(ScriptType::Kind::Callback, types);
}

// Makes the type for both delegate kinds. Its read is the record read wrapped in one that also
// accepts functions; push and equal stay those of the record.
ScriptTypePtr ScriptHelper::MakeDelegateType(ScriptType::Kind kind, const std::vector<ScriptTypePtr>& types) {
  std::string name = GenericName(kind == ScriptType::Kind::Action ? "Action" : "Callback", types);
  ScriptType::Conversion conversion = RecordConversion<ScriptDelegate>(name);
  // A plain script function converts too, as a delegate of this type; the type holds the conversion,
  // so the conversion holds the type weakly.
  auto self = std::make_shared<std::weak_ptr<const ScriptType>>();
  // The record read is moved into the new closure before the assignment replaces it, so it can
  // still be called from inside.
  conversion.read = [self, read = std::move(conversion.read)](lua_State* L, int index) {
    // Anything but a function, nil included, is left to the record read and its name check.
    if (lua_type(L, index) != LUA_TFUNCTION) return read(L, index);
    return std::any(
        ScriptDelegate::ForFunction(self->lock(), script::Stack<script::LuaFunction>::Get(L, index)));
  };
  // The type needs its conversion to be built and the conversion needs the type, so self starts
  // empty and is filled once the type exists, before the type is returned and can be read through.
  auto type = std::make_shared<const ScriptType>(std::move(name), kind, types, std::move(conversion));
  *self = type;
  return type;
}

std::shared_ptr<ScriptDelegate> ScriptHelper::CreateActionDelegate(ScriptArgument targetOrType,
                                                                   const std::string& methodName,
                                                                   const std::vector<ScriptTypePtr>& types) {
  return InnerCreateDelegate(&MakeGenericActionType, targetOrType, methodName, types);
}

std::shared_ptr<ScriptDelegate> ScriptHelper::CreateCallbackDelegate(
    ScriptArgument targetOrType, const std::string& methodName, const std::vector<ScriptTypePtr>& types) {
  return InnerCreateDelegate(&MakeGenericCallbackType, targetOrType, methodName, types);
}

// Shared by both Create functions, which differ in the type maker they pass. Finds the target
// table or object, fetches the method from it and binds the two.
std::shared_ptr<ScriptDelegate> ScriptHelper::InnerCreateDelegate(MakeGenericDelegateType make,
                                                                  ScriptArgument targetOrType,
                                                                  const std::string& methodName,
                                                                  const std::vector<ScriptTypePtr>& types) {
  // Made before the stack is touched, so too many parameter types throw first.
  ScriptTypePtr type = make(types);
  lua_State* L = targetOrType.L;
  // A negative index counts from the top and would shift with the pushes below, so it is made
  // absolute: with 5 values, -2 becomes 5 - 2 + 1 = 4.
  const int index = targetOrType.index > 0 ? targetOrType.index : lua_gettop(L) + targetOrType.index + 1;
  script::detail::StackGuard guard(L);
  // A type is named by the dotted name of its class table.
  const bool isType = lua_type(L, index) == LUA_TSTRING;
  // A string is taken as a class name and not as a target. The test is on the exact Lua type, so a
  // number is not converted to a name.
  if (isType) {
    PushClassTable(L, script::Stack<std::string>::Get(L, index));
  } else if (lua_istable(L, index) || script::detail::ToBox(L, index)) {
    lua_pushvalue(L, index);
  } else {
    throw std::invalid_argument("a host object, a script table or a class name expected, got " +
                                script::detail::TypeNameAt(L, index));
  }
  // The target's absolute position, still right after GetField has put the method above it.
  const int target = lua_gettop(L);
  script::detail::GetField(L, target, methodName);
  if (!lua_isfunction(L, -1)) {
    throw std::invalid_argument(script::detail::TypeNameAt(L, target) + " has no method '" + methodName +
                                "'");
  }
  // For a class name the table is handed over too but not passed on calls, so static functions run
  // without a leading target.
  return ScriptDelegate::ForMethod(std::move(type), script::LuaValue::FromStack(L, target), methodName,
                                   script::Stack<script::LuaFunction>::Get(L, -1), !isType);
}
