// A growable list of one element type that scripts make through ScriptHelper, for host interfaces that
// want typed lists. Indexes are 0-based, as host lists are. Main thread only.
#pragma once

#include <any>
#include <cstddef>
#include <vector>

#include "client/lua/interop/ScriptType.h"

namespace script {
class Binder;
}

class ScriptList {
 public:
  // `type` is the list type (ScriptHelper makes it), its one argument the element type.
  explicit ScriptList(ScriptTypePtr type);

  const ScriptTypePtr& Type() const { return type_; }
  const ScriptTypePtr& ElementType() const { return type_->Arguments().front(); }
  std::size_t Count() const { return elements_.size(); }

  // Values must hold the element type's value, as ElementType()->Read gives it. Indexes past the end
  // throw std::out_of_range (Insert takes Count() too).
  const std::any& Get(std::size_t index) const;
  void Set(std::size_t index, std::any value);
  void Add(std::any value);
  void Insert(std::size_t index, std::any value);
  void RemoveAt(std::size_t index);
  void Clear() { elements_.clear(); }
  bool Contains(const std::any& value) const;

 private:
  void CheckIndex(std::size_t index, std::size_t end) const;

  ScriptTypePtr type_;
  std::vector<std::any> elements_;
};

void RegisterScriptListBindings(script::Binder& binder);
