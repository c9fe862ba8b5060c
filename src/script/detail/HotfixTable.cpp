/*
 * Lets a Lua function stand in for a registered C++ slot. `hotfix.set` finds the slot, checks that
 * its result can be converted and hands it a filler around the function. Each call of that filler
 * pushes the arguments through the binder's conversions, runs the function in a call frame and
 * converts the result back. The state's core keeps a weak reference to each filler, by which
 * closing tells the slots it still fills from those replaced or cleared since.
 */
#include "script/detail/HotfixTable.h"

#include <lua.hpp>

#include <any>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/Binder.h"
#include "script/Error.h"
#include "script/HotfixRegistry.h"
#include "script/LuaFunction.h"
#include "script/detail/Guard.h"
#include "script/detail/StateCore.h"

namespace script::detail {

namespace {

class LuaFiller final : public HotfixFiller {
 public:
  LuaFiller(LuaFunction function, const Binder& binder, std::string slot, const HotfixConversion* result)
      : function_(std::move(function)), binder_(binder), slot_(std::move(slot)), result_(result) {}

  std::any Call(std::span<std::any> arguments) override {
    // Liveness is tested before anything touches Lua, because the slot can still hold this filler
    // when the state is already closing.
    StateCore* core = function_.LiveCore("hot-fix call");
    if (!core) throw Error("hot-fix " + slot_ + ": its Lua state is closed", "");
    CallFrame frame(*core);
    lua_State* L = frame.State();
    function_.PushLive(L);
    for (const std::any& argument : arguments) {
      // Looked up by the type each `std::any` holds, on every call, so a missing argument
      // conversion shows up here and not in `Set`.
      const HotfixConversion* conversion = binder_.FindHotfixConversion(argument.type());
      if (!conversion) {
        throw Error("hot-fix " + slot_ + ": no script conversion for an argument of type " +
                        ClassNameFor(L, argument.type()),
                    "");
      }
      conversion->push(L, argument);
    }
    frame.Run(static_cast<int>(arguments.size()), result_ ? 1 : 0);
    if (!result_) return {};
    try {
      return result_->get(L, frame.FirstResult());
    } catch (const ConversionError& e) {
      throw Error("hot-fix " + slot_ + " result: " + e.what(), "");
    }
  }

 private:
  LuaFunction function_;
  const Binder& binder_;
  std::string slot_;
  const HotfixConversion* result_;
};

HotfixSlotBase& FindSlot(const std::string& className, const std::string& slotName) {
  HotfixRegistry& registry = HotfixRegistry::Instance();
  if (registry.Slots(className).empty())
    throw std::runtime_error("no hot-fix slots for class '" + className + "'");
  HotfixSlotBase* slot = registry.Find(className, slotName);
  if (!slot) throw std::runtime_error("class '" + className + "' has no hot-fix slot '" + slotName + "'");
  return *slot;
}

int Set(lua_State* L) {
  StateCore& core = *static_cast<StateCore*>(lua_touserdata(L, lua_upvalueindex(1)));
  return Enter(L, "hotfix.set", [&] {
    const auto [className, slotName, function] = Params<std::string, std::string, LuaFunction>::Read(L, 1);
    HotfixSlotBase& slot = FindSlot(className, slotName);
    if (function.IsNull()) throw ArgumentError(3, "function expected, got nil");
    const HotfixConversion* result = nullptr;
    // A result that cannot be converted is refused before the slot is filled. For void, `result`
    // stays null, which makes `Call` ask Lua for 0 results and return an empty `std::any`.
    if (slot.ResultType() != typeid(void)) {
      result = core.binder->FindHotfixConversion(slot.ResultType());
      if (!result || !result->get) {
        throw std::runtime_error("no script conversion for the result type " +
                                 ClassNameFor(L, slot.ResultType()) + " of " + className + "." + slotName);
      }
    }
    const std::string name = className + "." + slotName;
    auto filler = std::make_shared<LuaFiller>(function, *core.binder, name, result);
    if (!slot.Fill(filler)) throw std::runtime_error(name + " cannot take a script function (see the log)");
    // Drops the entries whose filler is gone, so a script that sets the same slot repeatedly does
    // not make the list grow.
    std::erase_if(core.hotfixes, [](const auto& entry) { return entry.second.expired(); });
    core.hotfixes.emplace_back(&slot, filler);
    return 0;
  });
}

int Clear(lua_State* L) {
  return Enter(L, "hotfix.clear", [&] {
    const auto [className, slotName] = Params<std::string, std::string>::Read(L, 1);
    HotfixSlotBase& slot = FindSlot(className, slotName);
    slot.Clear();
    return 0;
  });
}

}  // namespace

void InstallHotfixTable(lua_State* L) {
  StateCore* core = CoreOf(L);
  lua_createtable(L, 0, 2);
  lua_pushlightuserdata(L, core);
  lua_pushcclosure(L, Set, 1);
  lua_setfield(L, -2, "set");
  lua_pushcfunction(L, Clear);
  lua_setfield(L, -2, "clear");
  lua_setglobal(L, "hotfix");
}

void ClearHotfixesOf(StateCore& core) {
  for (const auto& [slot, filler] : core.hotfixes) {
    // An expired filler means the slot was cleared or filled again, perhaps by another state,
    // whose filler must stay.
    if (!filler.expired()) slot->Clear();
  }
  core.hotfixes.clear();
}

}  // namespace script::detail
