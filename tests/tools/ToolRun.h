// Runs keel-tool, the keel host and the independent Python implementation of the formats
// (tests/tools/keel_formats.py) as child processes, collecting exit code, standard output and standard
// error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ProcessRun.h"

namespace keel::test {

ProcessRun RunKeelTool(const std::filesystem::path& scratch, const std::vector<std::string>& args);
ProcessRun RunKeel(const std::filesystem::path& scratch, const std::vector<std::string>& args);
ProcessRun RunFormatsScript(const std::filesystem::path& scratch, const std::vector<std::string>& args);

}  // namespace keel::test
