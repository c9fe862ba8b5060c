// The command line of `keel run`.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace app {

struct RunOptions {
  std::string package;  // the package folder
  std::string data;     // the data folder, made when missing
  std::string server;   // empty: the game configuration's server
  int frames = 0;       // 0: until the scripts quit
  bool help = false;
};

// Null with `problem` set (one line naming the option and the value) for a command line that does not fit
// the usage.
std::optional<RunOptions> ParseRunOptions(std::span<const std::string> args, std::string& problem);

// Whether the folders can serve the run: the package is a folder with something in it, the data folder
// exists (made when missing) and takes a file. False with `problem` naming the folder and why.
bool CheckRunFolders(const RunOptions& options, std::string& problem);

std::string RunHelpText();

}  // namespace app
