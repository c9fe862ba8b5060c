// keel-tool api: shows the script surface of the client. `list` prints every bound class, member and
// hot-fix slot, one line each, in a stable order; docs/script-api.txt is its output.
#include <iostream>
#include <string>
#include <vector>

#include "CommandGroups.h"
#include "ToolSupport.h"
#include "client/ClientRegistration.h"
#include "script/HotfixRegistry.h"
#include "script/ScriptSurface.h"

namespace tools {
namespace {

int List(const CommandLine&) {
  const std::vector<std::string> lines =
      script::ScriptSurface(ClientBinder(), script::HotfixRegistry::Instance());
  // Declaring the bindings may log a conflict; a listing of a surface with one would mislead.
  if (LoggedClientErrors() > 0) return Fail("the client's bindings were declared with errors");
  for (const std::string& line : lines) std::cout << line << '\n';
  return 0;
}

}  // namespace

int RunApiCommands(std::span<const std::string> args) {
  static const std::vector<Command> commands = {
      {"list", "", {}, {}, 0, List},
  };
  return RunGroup("api", commands, args);
}

}  // namespace tools
