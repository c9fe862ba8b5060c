/*
 * Keeps Lua values reachable from C++ by storing them in the state's registry, with one Handle per
 * registry slot shared by all copies of a LuaRef. FromStack takes the slot, the push functions
 * read it back, and the last copy to go queues it for LuaState::Tick to free. The Handle also
 * keeps the StateCore alive, so its generation can still be checked after the state has closed.
 */
#include "script/LuaRef.h"

#include <lua.hpp>

#include <string>

#include "base/Log.h"
#include "script/detail/StateCore.h"

namespace script {

struct LuaRef::Handle {
  // The generation is read through this->core because the parameter of the same name has already
  // been moved from.
  Handle(std::shared_ptr<detail::StateCore> core, int ref)
      : core(std::move(core)), generation(this->core->generation), ref(ref) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    // Neither value owns a registry slot, so there is nothing to queue.
    if (ref == LUA_REFNIL || ref == LUA_NOREF) return;
    if (core->IsLive(generation)) {
      // Never unref'd here: this may run in the middle of a call that still uses the slot's neighbours.
      core->releases.push_back(ref);
    } else {
      base::Log::Info("script", "released a reference into closed Lua state generation " +
                                    std::to_string(generation) + "; nothing to do");
    }
  }

  std::shared_ptr<detail::StateCore> core;
  std::uint64_t generation;
  int ref;
};

// A reference set from nil still has a Handle, so IsNull and IsLive can both be true.
bool LuaRef::IsNull() const {
  return !handle_ || handle_->ref == LUA_REFNIL;
}

bool LuaRef::IsLive() const {
  return handle_ && handle_->core->IsLive(handle_->generation);
}

std::uint64_t LuaRef::Generation() const {
  return handle_ ? handle_->generation : 0;
}

LuaRef LuaRef::FromStack(lua_State* L, int index) {
  LuaRef result;
  detail::StateCore* core = detail::CoreOf(L);
  if (!core) {
    base::Log::Error("script", "cannot reference a value of a Lua state the bridge did not open");
    return result;
  }
  // luaL_ref pops the value it stores; working on a copy leaves the caller's stack as it was.
  lua_pushvalue(L, index);
  result.handle_ = std::make_shared<Handle>(core->shared_from_this(), luaL_ref(L, LUA_REGISTRYINDEX));
  return result;
}

void LuaRef::Push(lua_State* L) const {
  if (!handle_) {
    lua_pushnil(L);
    return;
  }
  const detail::StateCore& core = *handle_->core;
  if (!core.IsLive(handle_->generation)) {
    base::Log::Error("script", "pushed a reference into closed Lua state generation " +
                                   std::to_string(handle_->generation) + "; nil instead");
    lua_pushnil(L);
  } else if (L != core.L && detail::CoreOf(L) != &core) {
    base::Log::Error("script", "pushed a reference into another Lua state; nil instead");
    lua_pushnil(L);
  } else {
    lua_rawgeti(L, LUA_REGISTRYINDEX, handle_->ref);
  }
}

// Dereferences the Handle unchecked: call it only after LiveCore returned a core, and with a
// thread of that state.
void LuaRef::PushLive(lua_State* L) const {
  lua_rawgeti(L, LUA_REGISTRYINDEX, handle_->ref);
}

lua_State* LuaRef::LiveState(const char* what) const {
  detail::StateCore* core = LiveCore(what);
  return core ? core->L : nullptr;
}

detail::StateCore* LuaRef::LiveCore(const char* what) const {
  if (!handle_) {
    base::Log::Error("script", std::string(what) + " of an unset Lua reference does nothing");
    return nullptr;
  }
  if (!handle_->core->IsLive(handle_->generation)) {
    base::Log::Error("script", std::string(what) + " of a reference into closed Lua state generation " +
                                   std::to_string(handle_->generation) + " does nothing");
    return nullptr;
  }
  return handle_->core.get();
}

}  // namespace script
