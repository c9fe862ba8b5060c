// What one opened Lua state shares with every reference into it: the raw state while it is open, its
// generation, the references waiting for the next tick to be released, and the bridge's per-state
// settings. Outlives the state, so a stale reference can tell that its state is gone. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"

struct lua_State;

namespace script {
class Binder;
class HotfixFiller;
class HotfixSlotBase;
}  // namespace script

namespace script::detail {

// Registry keys (their addresses, as light userdata).
inline char kCoreKey;
inline char kObjectsKey;
inline char kBoxMarkerKey;

struct StateCore : std::enable_shared_from_this<StateCore> {
  lua_State* L = nullptr;  // the main thread; null from the moment the state starts closing
  std::uint64_t generation = 0;
  const Binder* binder = nullptr;
  std::function<base::Result<base::Bytes>(const std::string&)> loader;
  std::function<void(int)> exitHandler;
  // Registry references released from C++, unref'd by the next tick.
  std::vector<int> releases;
  // Written by the message handler, read by the protected call it served.
  std::string lastTraceback;
  int handlerRef = 0;
  // While a call's arguments are pushed: where registry references to the borrowed boxes it makes go.
  std::vector<int>* borrowedArguments = nullptr;
  // The hot-fix slots this state filled. A filler that is gone was replaced or cleared since.
  std::vector<std::pair<HotfixSlotBase*, std::weak_ptr<HotfixFiller>>> hotfixes;
  // Protected calls from C++ under way, and finalisers of the bridge's values that the collector runs;
  // the state is not closed or ticked while there are any. At 0 the main thread's stack holds no frame,
  // only the message handler at its bottom (kHandlerSlot).
  int callDepth = 0;

  bool IsLive(std::uint64_t ofGeneration) const { return L != nullptr && generation == ofGeneration; }
};

// The core of the state that `L` (any of its threads) belongs to; null for states LuaState did not open.
StateCore* CoreOf(lua_State* L);

// Where the main thread keeps the message handler for the state's life, so that a call from the host
// names it instead of pushing it.
inline constexpr int kHandlerSlot = 1;

// Counts a finaliser of the bridge's values as a call under way while it runs: the collector may run it
// from an API call of the host, inside a frame of the main thread, and a call it makes must push its own
// handler.
class FinaliserScope {
 public:
  explicit FinaliserScope(lua_State* L) : core_(CoreOf(L)) {
    if (core_) ++core_->callDepth;
  }
  ~FinaliserScope() {
    if (core_) --core_->callDepth;
  }
  FinaliserScope(const FinaliserScope&) = delete;
  FinaliserScope& operator=(const FinaliserScope&) = delete;

 private:
  StateCore* core_;
};

}  // namespace script::detail
