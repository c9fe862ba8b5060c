/*
 * Wraps C++ objects in Lua userdata boxes, reusing a live box when the same object is pushed
 * again. One registry table with weak values maps an engine object's instance id, or a record's
 * identity address, to its box; the push functions look there before making one. Engine objects
 * are reached through an anchor that shows when they are gone, records through a pointer that
 * ExpireBorrowed clears. InstallHostObjects has to run first in a state, then SetBoxMetamethods on
 * each instance metatable, since ToBox recognises boxes by the marker it sets.
 */
#include "script/detail/HostObject.h"

#include <cxxabi.h>
#include <lua.hpp>

#include <cstdlib>
#include <new>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "script/Binder.h"
#include "script/detail/ClassInfo.h"
#include "script/detail/StateCore.h"

namespace script::detail {

namespace {

// The address of this variable is the registry key; its value is not used.
char kBoxMetamethodsKey;

// Pushes the instance metatable a state made for the class; false (nothing pushed) when it has none.
bool PushMetatable(lua_State* L, const ClassInfo* cls) {
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) return true;
  lua_pop(L, 1);
  return false;
}

const ClassInfo* InstalledClass(lua_State* L, const Binder& binder, std::type_index type) {
  const ClassInfo* cls = binder.Find(type);
  if (!cls || !PushMetatable(L, cls)) return nullptr;
  lua_pop(L, 1);
  return cls;
}

void PushObjects(lua_State* L) {
  lua_pushlightuserdata(L, &kObjectsKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
}

// Moves an existing box to a more derived class when one is asked for; a box never loses class.
void Refine(lua_State* L, int index, Box& box, const ClassInfo* cls, void* object) {
  // The index must be absolute, because PushMetatable puts the new metatable on top before the box
  // is addressed.
  if (!cls || cls == box.cls || !cls->IsA(*box.cls) || !PushMetatable(L, cls)) return;
  lua_setmetatable(L, index);
  box.cls = cls;
  // RecordAs reads the pointer as an object of box.cls, so a record's pointer and class have to
  // change together.
  if (!box.IsEngineObject()) box.object = object;
}

Box& NewBox(lua_State* L, const ClassInfo* cls) {
  // The box is constructed before it gets a metatable, so __gc cannot meet raw memory. The class
  // must already be installed in this state, or PushMetatable would push nothing.
  Box& box = *new (lua_newuserdata(L, sizeof(Box))) Box();
  box.cls = cls;
  PushMetatable(L, cls);
  lua_setmetatable(L, -2);
  return box;
}

int CollectBox(lua_State* L) {
  const FinaliserScope finaliser(L);
  // Lua frees the memory itself; the explicit destructor call releases the anchor or the share the
  // box holds.
  static_cast<Box*>(lua_touserdata(L, 1))->~Box();
  return 0;
}

int BoxesEqual(lua_State* L) {
  const Box* a = ToBox(L, 1);
  const Box* b = ToBox(L, 2);
  bool same = false;
  // Lua skips __eq when both operands are the same userdata, so a destroyed box still equals
  // itself but no other box.
  if (a && b && a->Alive() && b->Alive()) {
    same = a->IsEngineObject() ? a->anchor == b->anchor : a->object == b->object;
  }
  lua_pushboolean(L, same);
  return 1;
}

int BoxToString(lua_State* L) {
  const Box* box = ToBox(L, 1);
  if (!box) return luaL_error(L, "not a host object");
  const char* name = box->cls->name.c_str();
  if (!box->Alive()) {
    lua_pushfstring(L, "%s: destroyed", name);
  } else if (box->IsEngineObject()) {
    // A component goes by its node's name, as it does in the editor.
    const engine::Object* object = box->anchor->object;
    if (const auto* component = dynamic_cast<const engine::Component*>(object))
      object = &component->GetNode();
    lua_pushfstring(L, "%s: %s", name, object->Name().c_str());
  } else {
    lua_pushfstring(L, "%s: %p", name, box->object);
  }
  return 1;
}

// Lua 5.1 cannot make a userdata equal nil, so scripts ask IsNull(obj) of objects that may be gone.
int IsNull(lua_State* L) {
  const Box* box = ToBox(L, 1);
  // True for nil, a missing argument or a box whose object is gone; any other value, such as a
  // number, gives false.
  lua_pushboolean(L, lua_isnoneornil(L, 1) || (box && !box->Alive()));
  return 1;
}

std::string Demangle(const char* name) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

}  // namespace

Box* ToBox(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
  lua_pushlightuserdata(L, &kBoxMarkerKey);
  lua_rawget(L, -2);
  const bool ours = lua_toboolean(L, -1);
  // Popping both the metatable and the marker makes a negative index name the same slot again for
  // the read below.
  lua_pop(L, 2);
  return ours ? static_cast<Box*>(lua_touserdata(L, index)) : nullptr;
}

void PushEngineObject(lua_State* L, engine::Object* object, std::type_index staticType) {
  const StateCore* core = CoreOf(L);
  // Every path through this function pushes exactly one value, nil included.
  if (!object || !object->Anchor()->object || !core) {
    lua_pushnil(L);
    return;
  }
  PushObjects(L);
  const int objects = lua_gettop(L);
  lua_pushnumber(L, static_cast<lua_Number>(object->InstanceId()));
  lua_rawget(L, objects);
  if (Box* box = ToBox(L, -1)) {
    // A box made under a general class moves to a derived one here. For example, an object of an
    // unbound type first boxed as engine.Object takes a more specific class once it is pushed
    // through a pointer of that bound type.
    if (box->cls->type != staticType) Refine(L, lua_gettop(L), *box, core->binder->Find(staticType), nullptr);
    lua_remove(L, objects);
    return;
  }
  lua_pop(L, 1);
  // The object's real type is tried first, then the type of the pointer, then engine::Object.
  // Bound classes lying between these are not searched for.
  const ClassInfo* cls = InstalledClass(L, *core->binder, typeid(*object));
  if (!cls) cls = InstalledClass(L, *core->binder, staticType);
  if (!cls) cls = InstalledClass(L, *core->binder, typeid(engine::Object));
  if (!cls) {
    base::Log::Error("script", "no bound class for the engine object '" + object->Name() + "' of type " +
                                   Demangle(typeid(*object).name()) + "; nil instead");
    lua_pop(L, 1);
    lua_pushnil(L);
    return;
  }
  NewBox(L, cls).anchor = object->Anchor();
  lua_pushnumber(L, static_cast<lua_Number>(object->InstanceId()));
  lua_pushvalue(L, -2);
  lua_rawset(L, objects);
  lua_remove(L, objects);
}

void PushRecord(lua_State* L, void* object, std::type_index type, void* identity, std::type_index dynamicType,
                std::shared_ptr<void> keep) {
  StateCore* core = CoreOf(L);
  if (!object || !core) {
    lua_pushnil(L);
    return;
  }
  PushObjects(L);
  const int objects = lua_gettop(L);
  lua_pushlightuserdata(L, identity);
  lua_rawget(L, objects);
  if (Box* box = ToBox(L, -1)) {
    // A borrowed box that gains a share here outlives its call: the frame still lists it, but
    // ExpireBorrowed passes over boxes with a share.
    if (keep && !box->keep) box->keep = std::move(keep);
    if (box->cls->type != type) Refine(L, lua_gettop(L), *box, core->binder->Find(type), object);
    lua_remove(L, objects);
    return;
  }
  lua_pop(L, 1);
  const ClassInfo* cls = InstalledClass(L, *core->binder, dynamicType);
  if (cls) {
    // The box takes the class of the whole object, so it needs that object's address; the pointer
    // passed in may address a base part.
    object = identity;
  } else {
    cls = InstalledClass(L, *core->binder, type);
  }
  if (!cls) {
    base::Log::Error("script",
                     "no bound class for the record type " + Demangle(type.name()) + "; nil instead");
    lua_pop(L, 1);
    lua_pushnil(L);
    return;
  }
  Box& box = NewBox(L, cls);
  box.object = object;
  box.identity = identity;
  box.keep = std::move(keep);
  lua_pushlightuserdata(L, identity);
  lua_pushvalue(L, -2);
  lua_rawset(L, objects);
  // While a CallFrame gathers arguments, a new box without a share is pinned in the registry so
  // that the frame's destructor can find and expire it. A reused box is not listed again.
  if (!box.keep && core->borrowedArguments) {
    lua_pushvalue(L, -1);
    core->borrowedArguments->push_back(luaL_ref(L, LUA_REGISTRYINDEX));
  }
  lua_remove(L, objects);
}

void ExpireBorrowed(lua_State* L, int index) {
  Box* box = ToBox(L, index);
  if (!box || box->keep || !box->object) return;
  // Turns a relative index absolute before more is pushed: with 5 values on the stack, -1 becomes
  // 5 - 1 + 1 = 5.
  const int at = index > 0 ? index : lua_gettop(L) + index + 1;
  box->object = nullptr;
  PushObjects(L);
  lua_pushlightuserdata(L, box->identity);
  lua_rawget(L, -2);
  // Dropping the entry lets a later record at the same address get its own box instead of finding
  // this expired one. An entry that holds another box stays.
  if (lua_rawequal(L, -1, at)) {
    lua_pushlightuserdata(L, box->identity);
    lua_pushnil(L);
    lua_rawset(L, -4);
  }
  lua_pop(L, 2);
}

// Climbs the base chain and converts the pointer at each step, because a base part may lie at
// another address. Gives null when the target is not in the chain or a step has no converter.
void* RecordAs(const Box& box, std::type_index target) {
  void* object = box.object;
  for (const ClassInfo* cls = box.cls; cls; cls = cls->base) {
    if (cls->type == target) return object;
    if (!cls->base || !cls->toBase) return nullptr;
    object = cls->toBase(object);
  }
  return nullptr;
}

std::string TypeNameAt(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNONE) return "no value";
  // Yields names for error messages, such as "destroyed engine.Transform" for a dead box or
  // "number" for a plain value.
  if (const Box* box = ToBox(L, index)) return (box->Alive() ? "" : "destroyed ") + box->cls->name;
  return luaL_typename(L, index);
}

std::string ClassNameFor(lua_State* L, std::type_index type) {
  const StateCore* core = CoreOf(L);
  const ClassInfo* cls = core ? core->binder->Find(type) : nullptr;
  return cls ? cls->name : Demangle(type.name());
}

void InstallHostObjects(lua_State* L) {
  lua_pushlightuserdata(L, &kObjectsKey);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  // With strong values the table would keep every box alive and none would be collected.
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);

  lua_pushlightuserdata(L, &kBoxMetamethodsKey);
  lua_createtable(L, 0, 3);
  lua_pushcfunction(L, CollectBox);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, BoxesEqual);
  lua_setfield(L, -2, "__eq");
  lua_pushcfunction(L, BoxToString);
  lua_setfield(L, -2, "__tostring");
  lua_rawset(L, LUA_REGISTRYINDEX);

  lua_pushcfunction(L, IsNull);
  lua_setglobal(L, "IsNull");
}

void SetBoxMetamethods(lua_State* L, int metatable) {
  lua_pushlightuserdata(L, &kBoxMetamethodsKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  for (const char* name : {"__gc", "__eq", "__tostring"}) {
    lua_getfield(L, -1, name);
    lua_setfield(L, metatable, name);
  }
  lua_pop(L, 1);
  // ToBox casts a userdata to Box only when its metatable has this entry, so a metatable without
  // it would make its objects unreadable to the bridge.
  lua_pushlightuserdata(L, &kBoxMarkerKey);
  lua_pushboolean(L, 1);
  lua_rawset(L, metatable);
}

}  // namespace script::detail
