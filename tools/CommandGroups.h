// The command groups of keel-tool, one source file each; tools/main.cpp lists them in its table. Each
// takes the words after its group name and returns the exit code.
#pragma once

#include <span>
#include <string>

namespace tools {

int RunLayerCommands(std::span<const std::string> args);
int RunHeadmarkCommands(std::span<const std::string> args);
int RunConfigCommands(std::span<const std::string> args);
int RunMapperCommands(std::span<const std::string> args);
int RunPackCommands(std::span<const std::string> args);
int RunApiCommands(std::span<const std::string> args);
int RunBundleCommands(std::span<const std::string> args);
int RunListCommands(std::span<const std::string> args);
int RunPackageCommand(std::span<const std::string> args);

}  // namespace tools
