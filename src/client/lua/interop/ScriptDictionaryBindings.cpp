/*
 * Exposes ScriptDictionary to scripts. Keys and values arrive as raw stack positions and are read
 * by the dictionary's own types, so what is stored has the form that Equal and Push of those types
 * expect.
 */
#include <vector>

#include "client/lua/interop/ScriptDictionary.h"
#include "script/Class.h"

namespace {
std::any KeyOf(const ScriptDictionary& dictionary, ScriptArgument key) {
  return dictionary.KeyType()->Read(key.L, key.index);
}
std::any ValueOf(const ScriptDictionary& dictionary, ScriptArgument value) {
  return dictionary.ValueType()->Read(value.L, value.index);
}
}  // namespace

void RegisterScriptDictionaryBindings(script::Binder& binder) {
  using D = ScriptDictionary;
  script::Class<D>(binder, "ScriptDictionary")
      .Property("Type", &D::Type)
      .Property("Count", &D::Count)
      .Method("ContainsKey", [](const D& d, ScriptArgument key) { return d.ContainsKey(KeyOf(d, key)); })
      .Method("Get",
              [](const D& d, ScriptArgument key) {
                // The value travels with its type, because a bare std::any does not tell the Lua
                // side how to push it.
                return TypedValue{d.ValueType(), d.Get(KeyOf(d, key))};
              })
      .Method("Set",
              [](D& d, ScriptArgument key, ScriptArgument value) { d.Set(KeyOf(d, key), ValueOf(d, value)); })
      .Method("Add",
              [](D& d, ScriptArgument key, ScriptArgument value) { d.Add(KeyOf(d, key), ValueOf(d, value)); })
      .Method("Remove", [](D& d, ScriptArgument key) { return d.Remove(KeyOf(d, key)); })
      .Method("Clear", &D::Clear)
      .Method("Keys", [](const D& d) {
        std::vector<TypedValue> keys;
        // Keys() returns a copy, so moving out of it leaves the dictionary's own keys intact.
        for (std::any& key : d.Keys()) keys.push_back({d.KeyType(), std::move(key)});
        return keys;
      });
}
