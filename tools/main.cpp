// keel-tool: builds and inspects the client's content files. "keel-tool <group> <command> ..."; prints
// nothing on success unless the command shows something, and one error line with exit code 1 on failure.
// "keel-tool --help" prints every command's usage.
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CommandGroups.h"
#include "ToolSupport.h"

namespace {

struct CommandGroup {
  std::string_view name;
  int (*run)(std::span<const std::string> args);
};

constexpr CommandGroup kGroups[] = {
    {"layer", tools::RunLayerCommands},    {"headmark", tools::RunHeadmarkCommands},
    {"config", tools::RunConfigCommands},  {"mapper", tools::RunMapperCommands},
    {"pack", tools::RunPackCommands},      {"bundle", tools::RunBundleCommands},
    {"list", tools::RunListCommands},      {"api", tools::RunApiCommands},
    {"package", tools::RunPackageCommand},
};

std::string GroupNames() {
  std::string names;
  for (const CommandGroup& group : kGroups) names += (names.empty() ? "" : ", ") + std::string(group.name);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  tools::CaptureClientLog();
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.empty()) return tools::Fail("usage: keel-tool <group> <command> ...; groups: " + GroupNames());
    if (args[0] == "--help" || args[0] == "-h") {
      std::cout << "usage: keel-tool <group> <command> ...; \"keel-tool <group> --help\" for one group\n";
      const std::vector<std::string> help = {"--help"};
      for (const CommandGroup& group : kGroups) group.run(help);
      return 0;
    }
    for (const CommandGroup& group : kGroups) {
      if (args[0] == group.name) return group.run(std::span(args).subspan(1));
    }
    return tools::Fail("unknown command group " + args[0] + "; groups: " + GroupNames());
  } catch (const std::exception& e) {
    return tools::Fail(std::string("failed: ") + e.what());
  }
}
