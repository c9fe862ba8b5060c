// The command line of `keel lua`.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace app {

struct LuaOptions {
  std::string pack;
  int frames = 600;
  std::string data;                // empty: a temporary folder
  std::string scene;               // a scene file built before the scripts start; empty: none
  std::optional<std::string> key;  // the file key, when the pack was layered under another one
  double timeoutSeconds = 0;       // 0: no limit
  std::string screenshot;          // empty: none
  int atFrame = 0;                 // the frame after which the screenshot is taken; 0: the last one
  bool help = false;
};

// Null with `problem` set for a command line that does not fit the usage.
std::optional<LuaOptions> ParseLuaOptions(std::span<const std::string> args, std::string& problem);

// What `keel lua --help` prints.
std::string LuaHelpText();

}  // namespace app
