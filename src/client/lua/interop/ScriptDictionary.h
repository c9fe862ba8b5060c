// A dictionary of one key type and one value type that scripts make through ScriptHelper, for host
// interfaces that want typed dictionaries. Keys keep the order they were added in. Main thread only.
#pragma once

#include <any>
#include <cstddef>
#include <utility>
#include <vector>

#include "client/lua/interop/ScriptType.h"

namespace script {
class Binder;
}

class ScriptDictionary {
 public:
  // `type` is the dictionary type (ScriptHelper makes it), its arguments the key and value types.
  explicit ScriptDictionary(ScriptTypePtr type);

  const ScriptTypePtr& Type() const { return type_; }
  const ScriptTypePtr& KeyType() const { return type_->Arguments()[0]; }
  const ScriptTypePtr& ValueType() const { return type_->Arguments()[1]; }
  std::size_t Count() const { return entries_.size(); }

  // Keys and values must hold values of their types, as their Read gives them. Get throws
  // std::out_of_range for a missing key, Add std::invalid_argument for a key already there; Set adds
  // or replaces.
  bool ContainsKey(const std::any& key) const;
  const std::any& Get(const std::any& key) const;
  void Set(std::any key, std::any value);
  void Add(std::any key, std::any value);
  bool Remove(const std::any& key);
  void Clear() { entries_.clear(); }
  std::vector<std::any> Keys() const;

 private:
  using Entry = std::pair<std::any, std::any>;
  std::vector<Entry>::const_iterator Find(const std::any& key) const;

  ScriptTypePtr type_;
  std::vector<Entry> entries_;
};

void RegisterScriptDictionaryBindings(script::Binder& binder);
