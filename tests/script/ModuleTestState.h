// A bare Lua state with the native data modules required as the globals `json` and `pb`, and a `dump` that
// prints any value canonically, so tests compare script results as text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct lua_State;

namespace script::modules::testing {

class ModuleTestState {
 public:
  ModuleTestState();

  // Runs the chunk and returns its first result: a string as it is, anything else through dump(), or
  // "error: <message>" when the chunk raises.
  std::string Run(std::string_view chunk);

  void SetGlobal(const char* name, std::string_view bytes);

  lua_State* State() const { return state_.get(); }

 private:
  struct Closer {
    void operator()(lua_State* state) const;
  };
  std::unique_ptr<lua_State, Closer> state_;
};

}  // namespace script::modules::testing
