/*
 * Exposes typed arrays to scripts, converting elements through the array's element type in both
 * directions.
 */
#include <cstddef>

#include "client/lua/interop/ScriptArray.h"
#include "script/Class.h"

void RegisterScriptArrayBindings(script::Binder& binder) {
  script::Class<ScriptArray>(binder, "ScriptArray")
      .Property("Type", &ScriptArray::Type)
      .Property("Length", &ScriptArray::Length)
      .Method("Get",
              [](const ScriptArray& array, std::size_t index) {
                // The stored std::any goes out together with its element type, which says what it
                // holds.
                return TypedValue{array.ElementType(), array.Get(index)};
              })
      .Method("Set", [](ScriptArray& array, std::size_t index, ScriptArgument value) {
        // The element type reads the Lua argument, so Set receives the kind of value it requires.
        array.Set(index, array.ElementType()->Read(value.L, value.index));
      });
}
