// One protected call from C++ into a Lua state's main thread. Construction keeps the stack top and
// pushes the traceback handler (a call from the host names the one at the bottom of the main thread's
// stack instead); the caller pushes the function and its arguments; Run() calls.
// Destruction restores the stack top and expires the borrowed records made for the arguments, so that a
// script keeping one finds it destroyed instead of dangling.
#pragma once

#include <vector>

struct lua_State;

namespace script {
class LuaValue;
}

namespace script::detail {

struct StateCore;

class CallFrame {
 public:
  // Throws script::Error when the stack cannot grow. The first form finds the state's core in its registry;
  // callers that hold the core already (references) pass it and save that look-up.
  explicit CallFrame(lua_State* L);
  explicit CallFrame(StateCore& core);
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;
  ~CallFrame();

  // A Lua error throws script::Error with its message and traceback. resultCount may be LUA_MULTRET.
  void Run(int argumentCount, int resultCount);
  int FirstResult() const { return base_ + 1; }
  lua_State* State() const { return L_; }
  // Every result of the call.
  std::vector<LuaValue> Results() const;

 private:
  CallFrame(lua_State* L, StateCore& core);

  lua_State* L_;
  StateCore* core_;
  int top_;
  int handler_;  // the stack slot of the message handler
  int base_;     // the slot below the function
  std::vector<int> borrowed_;
  std::vector<int>* outerBorrowed_;
};

}  // namespace script::detail
