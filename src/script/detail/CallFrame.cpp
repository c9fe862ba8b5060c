#include "script/detail/CallFrame.h"

#include <lua.hpp>

#include <string>
#include <utility>

#include "script/Error.h"
#include "script/LuaValue.h"
#include "script/detail/HostObject.h"
#include "script/detail/StateCore.h"

namespace script::detail {

namespace {
// Enough for the handler, the function, the arguments and nested table conversions.
constexpr int kStackSlots = 64;

StateCore& CoreOrThrow(lua_State* L) {
  StateCore* core = CoreOf(L);
  if (!core) throw Error("script: not a Lua state the bridge opened", "");
  return *core;
}
}  // namespace

CallFrame::CallFrame(lua_State* L) : CallFrame(L, CoreOrThrow(L)) {}

CallFrame::CallFrame(StateCore& core) : CallFrame(core.L, core) {}

CallFrame::CallFrame(lua_State* L, StateCore& core) : L_(L), core_(&core), top_(lua_gettop(L)) {
  if (!lua_checkstack(L_, kStackSlots)) throw Error("script: Lua stack overflow", "");
  lua_rawgeti(L_, LUA_REGISTRYINDEX, core_->handlerRef);
  outerBorrowed_ = core_->borrowedArguments;
  core_->borrowedArguments = &borrowed_;
  ++core_->callDepth;
}

CallFrame::~CallFrame() {
  core_->borrowedArguments = outerBorrowed_;
  --core_->callDepth;
  for (int ref : borrowed_) {
    lua_rawgeti(L_, LUA_REGISTRYINDEX, ref);
    ExpireBorrowed(L_, -1);
    lua_pop(L_, 1);
    luaL_unref(L_, LUA_REGISTRYINDEX, ref);
  }
  lua_settop(L_, top_);
}

void CallFrame::Run(int argumentCount, int resultCount) {
  // Records pushed while the call runs are its business, not arguments of this frame.
  core_->borrowedArguments = outerBorrowed_;
  core_->lastTraceback.clear();
  const int status = lua_pcall(L_, argumentCount, resultCount, top_ + 1);
  if (status == 0) return;
  std::size_t size = 0;
  const char* text = lua_tolstring(L_, -1, &size);
  std::string message = text ? std::string(text, size) : std::string("(error object is not a string)");
  std::string traceback = status == LUA_ERRRUN ? std::move(core_->lastTraceback) : std::string();
  throw Error(std::move(message), std::move(traceback));
}

std::vector<LuaValue> CallFrame::Results() const {
  std::vector<LuaValue> results;
  for (int i = FirstResult(); i <= lua_gettop(L_); ++i) results.push_back(LuaValue::FromStack(L_, i));
  return results;
}

}  // namespace script::detail
