#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "client/core/RoutineConfig.h"
#include "client/core/RoutineRunner.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/LuaRef.h"

// What a script may hand YieldAndCallback, and yield from a routine of its own: nil for one frame, a
// RoutineConfig.Wait, or a coroutine, which runs as a nested routine on the runner until it ends. Local
// to this file: nothing else reads a Yieldable from a script.
namespace script {
template <>
struct Stack<RoutineRunner::Yieldable> {
  static constexpr bool kAcceptsNil = true;
  static bool Is(lua_State* L, int index) {
    return detail::IsNoneOrNil(L, index) || lua_type(L, index) == LUA_TTHREAD ||
           Stack<std::shared_ptr<RoutineConfig::Wait>>::Is(L, index);
  }
  static RoutineRunner::Yieldable Get(lua_State* L, int index);
};
}  // namespace script

namespace {

// Resumes the coroutine once: what it yielded, or nothing once it has ended. A script error, or a value
// it may not yield, throws, which ends the routine and the routines it is nested in, as a failed
// engine routine does.
std::optional<RoutineRunner::Yieldable> Resume(const script::LuaRef& thread) {
  lua_State* L = thread.LiveState("resuming a script routine");
  if (!L) return std::nullopt;
  script::detail::StackGuard guard(L);
  thread.Push(L);
  lua_State* co = lua_tothread(L, -1);
  // A finished coroutine is not suspended and has nothing left on its stack.
  if (lua_status(co) == 0 && lua_gettop(co) == 0) return std::nullopt;
  const int status = lua_resume(co, 0);
  if (status == 0) {
    lua_settop(co, 0);
    return std::nullopt;
  }
  if (status != LUA_YIELD) {
    const char* message = lua_tostring(co, -1);
    luaL_traceback(L, co, nullptr, 0);
    throw script::Error(message ? message : "script routine failed", lua_tostring(L, -1));
  }
  try {
    RoutineRunner::Yieldable yielded = script::Stack<RoutineRunner::Yieldable>::Get(co, 1);
    lua_settop(co, 0);
    return yielded;
  } catch (const script::detail::ConversionError& e) {
    throw std::runtime_error(std::string("a script routine yielded ") + e.what());
  }
}

engine::Routine RunScriptRoutine(script::LuaRef thread) {
  while (std::optional<RoutineRunner::Yieldable> next = Resume(thread))
    co_await RoutineRunner::Await(std::move(*next));
}

}  // namespace

RoutineRunner::Yieldable script::Stack<RoutineRunner::Yieldable>::Get(lua_State* L, int index) {
  if (detail::IsNoneOrNil(L, index)) return nullptr;
  if (lua_type(L, index) == LUA_TTHREAD) return RunScriptRoutine(LuaRef::FromStack(L, index));
  if (lua_type(L, index) == LUA_TUSERDATA && Stack<std::shared_ptr<RoutineConfig::Wait>>::Is(L, index)) {
    if (auto wait = Stack<std::shared_ptr<RoutineConfig::Wait>>::Get(L, index)) return *wait;
  }
  detail::ThrowExpected(L, index, "nil, a RoutineConfig.Wait or a coroutine");
}

void RegisterRoutineRunnerBindings(script::Binder& binder) {
  script::Class<RoutineRunner>(binder, "RoutineRunner")
      .Base<engine::Component>()
      .StaticProperty("Instance", &RoutineRunner::Instance)
      .Method("YieldAndCallback", &RoutineRunner::YieldAndCallback)
      .StaticFunction("Dispose", &RoutineRunner::Dispose);
}
