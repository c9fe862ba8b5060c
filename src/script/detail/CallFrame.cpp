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

CallFrame::CallFrame(lua_State* L, StateCore& core)
    : L_(L), core_(&core), top_(lua_gettop(L)), handler_(kHandlerSlot), base_(top_) {
  if (!lua_checkstack(L_, kStackSlots)) throw Error("script: Lua stack overflow", "");
  if (core_->callDepth > 0 || L_ != core_->L) {
    // Inside a frame, the bottom of the stack is out of reach.
    lua_rawgeti(L_, LUA_REGISTRYINDEX, core_->handlerRef);
    handler_ = base_ = top_ + 1;
  }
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
  const int status = lua_pcall(L_, argumentCount, resultCount, handler_);
  if (status == 0) return;
  std::size_t size = 0;
  const char* text = lua_tolstring(L_, -1, &size);
  std::string message = text ? std::string(text, size) : std::string("(error object is not a string)");
  // Taken whole, so the next failed call never reads this one's.
  std::string traceback = std::exchange(core_->lastTraceback, std::string());
  if (status != LUA_ERRRUN) traceback.clear();
  throw Error(std::move(message), std::move(traceback));
}

std::vector<LuaValue> CallFrame::Results() const {
  std::vector<LuaValue> results;
  for (int i = FirstResult(); i <= lua_gettop(L_); ++i) results.push_back(LuaValue::FromStack(L_, i));
  return results;
}

}  // namespace script::detail
