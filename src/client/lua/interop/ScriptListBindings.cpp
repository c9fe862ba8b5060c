/*
 * Exposes ScriptList to scripts, reading and pushing elements through the list's element type.
 * Indexes pass through unshifted, so list:Get(0) is the first element.
 */
#include <cstddef>

#include "client/lua/interop/ScriptList.h"
#include "script/Class.h"

namespace {
// Runs before the list's own method, so in Set and Insert a value that fails to convert throws
// ahead of a bad index.
std::any ElementOf(const ScriptList& list, ScriptArgument value) {
  return list.ElementType()->Read(value.L, value.index);
}
}  // namespace

void RegisterScriptListBindings(script::Binder& binder) {
  script::Class<ScriptList>(binder, "ScriptList")
      .Property("Type", &ScriptList::Type)
      .Property("Count", &ScriptList::Count)
      .Method("Get",
              [](const ScriptList& list, std::size_t index) {
                // The element type goes along so that Stack<TypedValue> can push the value.
                return TypedValue{list.ElementType(), list.Get(index)};
              })
      .Method("Set", [](ScriptList& list, std::size_t index,
                        ScriptArgument value) { list.Set(index, ElementOf(list, value)); })
      .Method("Add", [](ScriptList& list, ScriptArgument value) { list.Add(ElementOf(list, value)); })
      .Method("Insert", [](ScriptList& list, std::size_t index,
                           ScriptArgument value) { list.Insert(index, ElementOf(list, value)); })
      .Method("RemoveAt", &ScriptList::RemoveAt)
      .Method("Clear", &ScriptList::Clear)
      .Method("Contains", [](const ScriptList& list, ScriptArgument value) {
        return list.Contains(ElementOf(list, value));
      });
}
