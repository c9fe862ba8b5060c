// The commands of the keel host, one source file each; app/main.cpp lists them in its table. Each takes
// the words after its name and returns the exit code. Everything keel prints, errors included, goes to
// standard output, so that lines keep their order.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::string_view kLuaUsage =
    "lua PACK [--frames N] [--data DIR] [--key TEXT] [--timeout SECONDS] [--screenshot FILE [--at-frame N]]";
int RunLuaCommand(std::span<const std::string> args);

inline constexpr std::string_view kRunUsage = "run --package DIR --data DIR [--server URL] [--frames N]";
int RunRunCommand(std::span<const std::string> args);

}  // namespace app
