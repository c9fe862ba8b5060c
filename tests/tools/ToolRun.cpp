/*
 * Starts the programs under test as child processes: each function puts the program in front of
 * the caller's arguments and hands the command line to RunProcess with the scratch folder. The two
 * binaries share RunProgram, while the formats script needs the interpreter in front of its path.
 */
#include "ToolRun.h"

namespace keel::test {
namespace {

ProcessRun RunProgram(const std::filesystem::path& scratch, const std::string& program,
                      const std::vector<std::string>& args) {
  std::vector<std::string> command = {program};
  command.insert(command.end(), args.begin(), args.end());
  return RunProcess(scratch, command);
}

}  // namespace

ProcessRun RunKeelTool(const std::filesystem::path& scratch, const std::vector<std::string>& args) {
  return RunProgram(scratch, KEEL_TOOL_PATH, args);
}

ProcessRun RunKeel(const std::filesystem::path& scratch, const std::vector<std::string>& args) {
  return RunProgram(scratch, KEEL_PATH, args);
}

ProcessRun RunFormatsScript(const std::filesystem::path& scratch, const std::vector<std::string>& args) {
  std::vector<std::string> command = {"python3", KEEL_FORMATS_SCRIPT};
  command.insert(command.end(), args.begin(), args.end());
  return RunProcess(scratch, command);
}

}  // namespace keel::test
