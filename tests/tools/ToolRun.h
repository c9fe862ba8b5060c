// Runs keel-tool, the keel host and the independent Python implementation of the formats
// (tests/tools/keel_formats.py) as child processes, collecting exit code, standard output and standard
// error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace keel::test {

struct ProcessRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// `scratch` holds the captured streams; the arguments are passed as they are, without a shell reading them.
ProcessRun RunProcess(const std::filesystem::path& scratch, const std::vector<std::string>& command);
ProcessRun RunKeelTool(const std::filesystem::path& scratch, const std::vector<std::string>& args);
ProcessRun RunKeel(const std::filesystem::path& scratch, const std::vector<std::string>& args);
ProcessRun RunFormatsScript(const std::filesystem::path& scratch, const std::vector<std::string>& args);

}  // namespace keel::test
