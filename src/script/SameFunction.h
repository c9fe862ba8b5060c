// Whether two host delegates hold the same script function: how a handler that a script added is found
// again when the script removes it. A native function has no identity a script could name, so it
// matches nothing.
#pragma once

#include <functional>

#include "script/LuaFunction.h"

namespace script {

// Both references are set, come from the same live state and hold raw-equal values.
bool SameLuaValue(const LuaRef& a, const LuaRef& b);

template <class R, class... A>
bool SameScriptFunction(const std::function<R(A...)>& a, const std::function<R(A...)>& b) {
  const auto* first = a.template target<detail::LuaDelegate<R(A...)>>();
  const auto* second = b.template target<detail::LuaDelegate<R(A...)>>();
  return first && second && SameLuaValue(first->function, second->function);
}

}  // namespace script
