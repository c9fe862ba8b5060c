// keel: the headless client host. "keel <command> ..."; "keel --help" prints the usage and exits with 0,
// a missing or unknown command prints it as an error and exits with 1.
#include <cstdio>
#include <exception>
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
    {"run", app::kRunUsage, app::RunRunCommand},
};

void PrintUsage() {
  std::printf("usage:\n");
  for (const Command& command : kCommands) {
    std::printf("  keel %.*s\n", static_cast<int>(command.usage.size()), command.usage.data());
  }
  std::printf("  keel COMMAND --help\n");
}

int Usage(const std::string& problem) {
  std::printf("[error] keel: %s\n", problem.c_str());
  PrintUsage();
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command given");
  if (args[0] == "--help" || args[0] == "-h") {
    PrintUsage();
    return 0;
  }
  for (const Command& command : kCommands) {
    if (args[0] != command.name) continue;
    try {
      return command.run(std::span(args).subspan(1));
    } catch (const std::exception& e) {
      std::printf("[error] keel %s: failed: %s\n", args[0].c_str(), e.what());
      return 1;
    }
  }
  return Usage("unknown command " + args[0]);
}
