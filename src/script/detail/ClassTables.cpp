#include "script/detail/ClassTables.h"

#include <lua.hpp>

#include <string>
#include <string_view>
#include <utility>

#include "base/Log.h"
#include "script/Binder.h"
#include "script/detail/ClassInfo.h"
#include "script/detail/Guard.h"
#include "script/detail/HostObject.h"

namespace script::detail {

namespace {

// Private fields of an instance metatable.
char kMembersKey;
char kStaticsKey;
char kClassTableKey;

int Dispatch(lua_State* L, const Overloads& overloads) {
  if (overloads.functions.size() == 1) return overloads.functions.front().invoke(L);
  for (const Function& function : overloads.functions) {
    if (function.matches(L)) return function.invoke(L);
  }
  std::string given;
  for (int i = overloads.firstArgument; i <= lua_gettop(L); ++i) {
    given += (given.empty() ? "" : ", ") + TypeNameAt(L, i);
  }
  throw std::runtime_error("no overload takes (" + given + ")");
}

int CallOverloads(lua_State* L) {
  const auto& overloads = *static_cast<const Overloads*>(lua_touserdata(L, lua_upvalueindex(1)));
  return Enter(L, overloads.name, [&] { return Dispatch(L, overloads); });
}

int GetProperty(lua_State* L, const Property& property) {
  return Enter(L, property.name, [&] { return property.get(L); });
}

int SetProperty(lua_State* L, const Property& property) {
  if (!property.set) return luaL_error(L, "%s is read-only", property.name.c_str());
  return Enter(L, property.name, [&] {
    property.set(L);
    return 0;
  });
}

// Looks the key at index 2 up in the table at `members` (which inherits through __index); leaves it on
// top and returns the property it names, if it names one.
const Property* Lookup(lua_State* L, int members) {
  lua_pushvalue(L, 2);
  lua_gettable(L, members);
  if (lua_type(L, -1) != LUA_TLIGHTUSERDATA) return nullptr;
  return static_cast<const Property*>(lua_touserdata(L, -1));
}

// obj.key: a method, a property's value, or nil.
int InstanceIndex(lua_State* L) {
  if (const Property* property = Lookup(L, lua_upvalueindex(1))) return GetProperty(L, *property);
  return 1;
}

// obj.key = value: properties and fields only; a box carries no script fields of its own.
int InstanceNewIndex(lua_State* L) {
  if (const Property* property = Lookup(L, lua_upvalueindex(1))) return SetProperty(L, *property);
  const auto& cls = *static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
  lua_pushvalue(L, 2);
  const char* key = lua_tostring(L, -1);
  if (lua_isfunction(L, -2)) return luaL_error(L, "cannot assign to the method %s.%s", cls.name.c_str(), key);
  return luaL_error(L, "%s has no member '%s'", cls.name.c_str(), key ? key : luaL_typename(L, 2));
}

// Class.key: a static property's value, or what the base class table has.
int ClassIndex(lua_State* L) {
  if (const Property* property = Lookup(L, lua_upvalueindex(1))) return GetProperty(L, *property);
  if (lua_isnil(L, lua_upvalueindex(2))) return 1;
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(2));
  return 1;
}

// Class.key = value: static properties and fields; any other key is the script's to add.
int ClassNewIndex(lua_State* L) {
  if (const Property* property = Lookup(L, lua_upvalueindex(1))) return SetProperty(L, *property);
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 0;
}

void PushOverloads(lua_State* L, const Overloads& overloads) {
  lua_pushlightuserdata(L, const_cast<Overloads*>(&overloads));
  lua_pushcclosure(L, CallOverloads, 1);
}

// A table of members: properties as light userdata (functions are added by the caller); inherits the
// base class's through __index.
template <class Properties>
void PushMembers(lua_State* L, const Properties& properties, int baseMetatable, const char* baseKey) {
  lua_newtable(L);
  for (const auto& [name, property] : properties) {
    lua_pushlightuserdata(L, property.get());
    lua_setfield(L, -2, name.c_str());
  }
  if (baseMetatable) {
    lua_createtable(L, 0, 1);
    lua_pushlightuserdata(L, const_cast<char*>(baseKey));
    lua_rawget(L, baseMetatable);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
  }
}

template <class Functions>
void SetFunctions(lua_State* L, int table, const Functions& functions) {
  for (const auto& [name, overloads] : functions) {
    PushOverloads(L, *overloads);
    lua_setfield(L, table, name.c_str());
  }
}

// Places the table on top at a dotted global name, making the namespaces on the way; pops it.
void PlaceGlobal(lua_State* L, std::string_view name) {
  const int value = lua_gettop(L);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  std::size_t start = 0;
  for (std::size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', start)) {
    const std::string part(name.substr(start, dot - start));
    lua_getfield(L, -1, part.c_str());
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -1);
      lua_setfield(L, -3, part.c_str());
    } else if (!lua_istable(L, -1)) {
      base::Log::Error("script", "class " + std::string(name) + " not placed: '" + part + "' is not a table");
      lua_settop(L, value - 1);
      return;
    }
    lua_remove(L, -2);
    start = dot + 1;
  }
  const std::string last(name.substr(start));
  // A namespace made earlier for a nested class joins the class table.
  lua_getfield(L, -1, last.c_str());
  if (lua_istable(L, -1) && !lua_getmetatable(L, -1)) {
    lua_pushnil(L);
    while (lua_next(L, -2)) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, value);
    }
  }
  lua_settop(L, value + 1);
  lua_pushvalue(L, value);
  lua_setfield(L, -2, last.c_str());
  lua_settop(L, value - 1);
}

// Builds the class's tables (its base's first) unless this state has them; leaves the stack as it was.
void InstallClass(lua_State* L, const ClassInfo& cls) {
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(&cls));
  lua_rawget(L, LUA_REGISTRYINDEX);
  const bool installed = lua_istable(L, -1);
  lua_pop(L, 1);
  if (installed) return;
  const int top = lua_gettop(L);
  int base = 0;
  if (cls.base) {
    InstallClass(L, *cls.base);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls.base));
    lua_rawget(L, LUA_REGISTRYINDEX);
    base = lua_gettop(L);
  } else if (cls.baseType) {
    base::Log::Error("script", "the base class of " + cls.name + " is not bound; it inherits nothing");
  }

  PushMembers(L, cls.properties, base, &kMembersKey);
  const int members = lua_gettop(L);
  SetFunctions(L, members, cls.methods);
  PushMembers(L, cls.staticProperties, base, &kStaticsKey);
  const int statics = lua_gettop(L);

  lua_newtable(L);
  const int classTable = lua_gettop(L);
  SetFunctions(L, classTable, cls.statics);
  for (const EnumTable& table : cls.enums) {
    lua_createtable(L, 0, static_cast<int>(table.values.size()));
    for (const auto& [name, value] : table.values) {
      lua_pushnumber(L, static_cast<lua_Number>(value));
      lua_setfield(L, -2, name.c_str());
    }
    lua_setfield(L, classTable, table.name.c_str());
  }
  lua_createtable(L, 0, 3);
  lua_pushvalue(L, statics);
  if (base) {
    lua_pushlightuserdata(L, &kClassTableKey);
    lua_rawget(L, base);
  } else {
    lua_pushnil(L);
  }
  lua_pushcclosure(L, ClassIndex, 2);
  lua_setfield(L, -2, "__index");
  lua_pushvalue(L, statics);
  lua_pushcclosure(L, ClassNewIndex, 1);
  lua_setfield(L, -2, "__newindex");
  if (cls.constructors) {
    PushOverloads(L, *cls.constructors);
    lua_setfield(L, -2, "__call");
  }
  // getmetatable() gives the class name: a script that swapped these tables would break every box.
  lua_pushstring(L, cls.name.c_str());
  lua_setfield(L, -2, "__metatable");
  lua_setmetatable(L, classTable);

  lua_newtable(L);
  const int metatable = lua_gettop(L);
  SetBoxMetamethods(L, metatable);
  lua_pushstring(L, cls.name.c_str());
  lua_setfield(L, metatable, "__metatable");
  lua_pushvalue(L, members);
  lua_pushcclosure(L, InstanceIndex, 1);
  lua_setfield(L, metatable, "__index");
  lua_pushvalue(L, members);
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(&cls));
  lua_pushcclosure(L, InstanceNewIndex, 2);
  lua_setfield(L, metatable, "__newindex");
  const std::pair<char*, int> kept[] = {
      {&kMembersKey, members}, {&kStaticsKey, statics}, {&kClassTableKey, classTable}};
  for (const auto& [key, index] : kept) {
    lua_pushlightuserdata(L, key);
    lua_pushvalue(L, index);
    lua_rawset(L, metatable);
  }
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(&cls));
  lua_pushvalue(L, metatable);
  lua_rawset(L, LUA_REGISTRYINDEX);

  lua_pushvalue(L, classTable);
  PlaceGlobal(L, cls.name);
  lua_settop(L, top);
}

}  // namespace

void InstallClasses(lua_State* L, const Binder& binder) {
  for (const ClassInfo* cls : binder.Classes()) InstallClass(L, *cls);
}

}  // namespace script::detail
