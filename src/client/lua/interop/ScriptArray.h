// A fixed-length array of one element type that scripts make through ScriptHelper, for host interfaces
// that want typed arrays. Elements start at the element type's default value; indexes are 0-based, as
// host arrays are. Main thread only.
#pragma once

#include <any>
#include <cstddef>
#include <vector>

#include "client/lua/interop/ScriptType.h"

namespace script {
class Binder;
}

class ScriptArray {
 public:
  // `type` is the array type (ScriptHelper makes it), its one argument the element type.
  ScriptArray(ScriptTypePtr type, std::size_t length);

  const ScriptTypePtr& Type() const { return type_; }
  const ScriptTypePtr& ElementType() const { return type_->Arguments().front(); }
  std::size_t Length() const { return elements_.size(); }

  // Throw std::out_of_range past the end. A value set must hold the element type's value, as
  // ElementType()->Read gives it.
  const std::any& Get(std::size_t index) const;
  void Set(std::size_t index, std::any value);

 private:
  void CheckIndex(std::size_t index) const;

  ScriptTypePtr type_;
  std::vector<std::any> elements_;
};

void RegisterScriptArrayBindings(script::Binder& binder);
