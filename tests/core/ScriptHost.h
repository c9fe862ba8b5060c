// Client tests that need the script host's Lua state: a state of the client's bindings whose require
// finds modules given as source text, and a global `events` list that test modules append to.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "core/ClientBindings.h"
#include "core/ClientTypes.h"
#include "core/LuaModuleUtil.h"
#include "script/LuaState.h"

namespace keel::test {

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
    OpenState();
  }
  ~ScriptHostTest() override { CloseState(); }

  // Opens a fresh state serving `modules`; the probe module is there as "probe".
  void OpenState(std::map<std::string, std::string> modules = {}) {
    CloseState();
    modules.emplace("probe", kProbeModule);
    lua_ = std::make_unique<script::LuaState>(ClientBinder());
    lua_->SetModuleLoader([modules](const std::string& name) -> std::optional<platform::Bytes> {
      const auto found = modules.find(name);
      if (found == modules.end()) return std::nullopt;
      return platform::Bytes(found->second.begin(), found->second.end());
    });
    lua_->DoString("events = {}", "=setup");
    LuaModuleUtil::SetLuaEnv(lua_.get());
  }
  void CloseState() {
    LuaModuleUtil::SetLuaEnv(nullptr);
    if (lua_) lua_->Close();
    lua_.reset();
  }
  script::LuaState& lua() { return *lua_; }
  // Every log line, for failure messages.
  std::string LogText() {
    std::string text;
    for (const engine::LogEntry& entry : log().Entries()) text += entry.text + "\n";
    return text;
  }

  // What the test modules recorded since the state opened, and marks of the test between them.
  std::vector<std::string> Events() { return lua_->GetGlobal<std::vector<std::string>>("events"); }
  void Mark(const std::string& mark) {
    const auto events = lua_->GetGlobal<script::LuaTable>("events");
    events.Set(static_cast<std::int64_t>(events.Length() + 1), mark);
  }

 private:
  std::unique_ptr<script::LuaState> lua_;
};

}  // namespace keel::test
