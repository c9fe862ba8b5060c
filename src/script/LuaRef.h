// A reference to one Lua value held from C++, stamped with the generation of the state it came from.
// Copies share one registry slot; the last copy to go queues the slot for the state's next Tick().
// Once that state is closed, every use is a logged no-op. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

struct lua_State;

namespace script::detail {
struct StateCore;
}

namespace script {

class LuaRef {
 public:
  LuaRef() = default;

  // Never set, or set from nil.
  bool IsNull() const;
  // Set, and the state it came from is still open.
  bool IsLive() const;
  // The generation of the state it came from; 0 when never set.
  std::uint64_t Generation() const;

  // For conversion traits. References the value at `index` of `L`, a thread of a state LuaState opened.
  static LuaRef FromStack(lua_State* L, int index);
  // Pushes the value onto `L`. Pushes nil, logged, when the reference is stale or belongs to another state.
  void Push(lua_State* L) const;
  // For conversion traits: the main thread of the reference's live state; null, after logging that
  // `what` does nothing, when the reference was never set or its state is closed.
  lua_State* LiveState(const char* what) const;
  // For calls into the state: the same check, giving the state's core, and the push of a reference that
  // check found live onto a thread of that state, without checking again.
  detail::StateCore* LiveCore(const char* what) const;
  void PushLive(lua_State* L) const;

 private:
  struct Handle;
  std::shared_ptr<Handle> handle_;
};

}  // namespace script
