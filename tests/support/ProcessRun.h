// Runs a program as a child process, collecting its exit code, standard output and standard error.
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

}  // namespace keel::test
