// A Lua function held from C++, called as a protected call with a traceback handler.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "script/LuaRef.h"

namespace script {

class LuaValue;

class LuaFunction : public LuaRef {
 public:
  LuaFunction() = default;
  // For conversion traits: `ref` must reference a function (or nil).
  explicit LuaFunction(LuaRef ref) : LuaRef(std::move(ref)) {}

  // The first result converted to R (nothing for void). A Lua error, or a result that does not convert,
  // throws script::Error. A function of a closed state logs and returns R{} without running anything.
  template <class R = void, class... Args>
  R Call(const Args&... args) const;
  // Every result.
  template <class... Args>
  std::vector<LuaValue> CallResults(const Args&... args) const;
  // Every result, for callers whose argument list is only known at run time (values a script handed
  // over): each value is one argument, nil values included.
  std::vector<LuaValue> CallResultsWith(std::span<const LuaValue> arguments) const;
};

}  // namespace script

#include "script/Stack.h"
