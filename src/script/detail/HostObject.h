// How C++ objects live in Lua: one userdata box per object, found again through a weak-valued table of
// the state, that reads as destroyed once its object is gone. Engine objects are boxed with their
// engine::Ref anchor; records with a shared_ptr when the script shares ownership, or borrowed (no
// ownership) when C++ handed out a plain pointer.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/Object.h"

struct lua_State;

namespace script::detail {

struct ClassInfo;

struct Box {
  const ClassInfo* cls = nullptr;
  // Engine objects: reads null once the object is destroyed.
  std::shared_ptr<engine::detail::Anchor> anchor;
  // Records: the object as cls's type; null once a borrowed box has expired.
  void* object = nullptr;
  // Records: the address of the whole object, the box's key in the state's table of boxes.
  void* identity = nullptr;
  // Records the script shares; empty while borrowed.
  std::shared_ptr<void> keep;

  bool IsEngineObject() const { return anchor != nullptr; }
  bool Alive() const { return anchor ? anchor->object != nullptr : object != nullptr; }
};

// The box at `index`; null for any other value.
Box* ToBox(lua_State* L, int index);

// Pushes the object's box (nil for null or destroyed objects), made on first push with the class bound
// for the object's dynamic type, or else for `staticType`, or else engine.Object; without any of them
// it pushes nil, logged.
void PushEngineObject(lua_State* L, engine::Object* object, std::type_index staticType);
// Pushes the box of the record `object` of static type `type` (nil for null). `identity` is the address of
// the whole object and `dynamicType` its type (for records that are not polymorphic, `object` and
// `type` again): a record pushed through any of its bases finds the same box, of its most derived bound
// class. `keep` shares ownership with the script; a record pushed without it is borrowed until the same
// record is pushed with it.
void PushRecord(lua_State* L, void* object, std::type_index type, void* identity, std::type_index dynamicType,
                std::shared_ptr<void> keep);

// Makes the borrowed record box at `index` read as destroyed and forgets it, unless the script has come to
// share the record since.
void ExpireBorrowed(lua_State* L, int index);

// A live record box's object as `target`, its class or one of its bases; null when the box's class is
// neither.
void* RecordAs(const Box& box, std::type_index target);

// For messages: "number", "engine.Node", "destroyed engine.Node", "no value".
std::string TypeNameAt(lua_State* L, int index);
// The script name of a bound type, or its C++ name.
std::string ClassNameFor(lua_State* L, std::type_index type);

// The identity table, the metamethods every box shares and the global IsNull; once per state.
void InstallHostObjects(lua_State* L);
// Sets the shared __gc, __eq and __tostring and the box marker on a class's instance metatable.
void SetBoxMetamethods(lua_State* L, int metatable);

}  // namespace script::detail
