// keel: the headless client host. "keel <command> ..."; a missing or unknown command prints the usage to
// standard error and exits with 1.
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"

namespace {

struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(std::span<const std::string> args);
};

constexpr Command kCommands[] = {
    {"lua", app::kLuaUsage, app::RunLuaCommand},
};

int Usage(std::string_view problem) {
  std::cerr << "keel: " << problem << "\nusage:\n";
  for (const Command& command : kCommands) std::cerr << "  keel " << command.usage << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command given");
  for (const Command& command : kCommands) {
    if (args[0] != command.name) continue;
    try {
      return command.run(std::span(args).subspan(1));
    } catch (const std::exception& e) {
      std::cerr << "keel " << command.name << ": failed: " << e.what() << '\n';
      return 1;
    }
  }
  return Usage("unknown command " + args[0]);
}
