// Client tests that run scripts in the script host: packs made from module sources, and a fixture
// whose GameLua state serves a tiny game plus the test's modules, with a global `events` list that the
// test modules append to.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "base/Bytes.h"
#include "client/ClientRegistration.h"
#include "client/files/ZipHelper.h"
#include "client/lua/GameLua.h"
#include "client/lua/ScriptPack.h"
#include "script/LuaState.h"
#include "script/LuaTable.h"

namespace keel::test {

using Modules = std::map<std::string, std::string>;

inline base::Bytes PackOf(const Modules& modules, bool enciphered = false) {
  ScriptPack pack{enciphered ? "Y" : "N", {}};
  for (const auto& [name, source] : modules) {
    const base::Bytes bytes = base::ToBytes(source);
    pack.records.push_back({name, enciphered ? ZipHelper::Compress(bytes) : bytes});
  }
  return *pack.Write();
}

// A module whose tables append every event they get to `events`; a component argument is recorded as
// "(owner)" when it is the component "__DoInit" was given.
inline constexpr const char* kProbeModule = R"lua(
  local Probe = {}
  Probe.__index = Probe
  function Probe:create() return setmetatable({}, Probe) end
  local function note(name)
    return function(self, component)
      if name == '__DoInit' then self.owner = component end
      local event = name
      if component ~= nil then event = event .. (component == self.owner and '(owner)' or '(other)') end
      events[#events + 1] = event
    end
  end
  for _, name in ipairs({'__DoInit', '__NativeAwake', '__NativeStart', '__NativeOnEnable',
                         '__NativeOnDisable', '__NativeOnDestroy'}) do
    Probe[name] = note(name)
  end
  function Probe.Sum(a, b) return a + b, 'sum' end
  return Probe
)lua";

class ScriptHostTest : public ClientTest {
 protected:
  ScriptHostTest() {
    RegisterClientTypes();  // scene data names the types
    Single<GameLua>::clear();
    OpenState();
  }
  ~ScriptHostTest() override { Single<GameLua>::clear(); }

  // Restarts the scripts with `modules` besides the game's own; the probe module is there as "probe".
  void OpenState(Modules modules = {}) {
    modules.emplace("FixHost/FixHost", "");
    modules.emplace("main", "main = {} events = {}");
    modules.emplace("probe", kProbeModule);
    GameLua& host = GameLua::Instance();
    host.Dispose();
    ASSERT_TRUE(host.InputBytes(PackOf(modules), true));
    host.Init();
    ASSERT_NE(host.GetLuaEnv(), nullptr);
  }
  void CloseState() { GameLua::Instance().Dispose(); }
  script::LuaState& lua() { return *GameLua::Instance().GetLuaEnv(); }

  // What the test modules recorded since the state opened, and marks of the test between them.
  std::vector<std::string> Events() { return lua().GetGlobal<std::vector<std::string>>("events"); }
  void Mark(const std::string& mark) {
    const auto events = lua().GetGlobal<script::LuaTable>("events");
    events.Set(static_cast<std::int64_t>(events.Length() + 1), mark);
  }
  // Every log line, for failure messages.
  std::string LogText() {
    std::string text;
    for (const base::LogEntry& entry : log().Entries()) text += entry.text + "\n";
    return text;
  }
};

}  // namespace keel::test
