// A program run as a child process with its standard output and error appended to one file, in a sandbox:
// its working folder, HOME and TMPDIR are folders of the sandbox, so that a test sees anything it writes
// where it should not. The test can poll it, wait for it or kill it; a child still running when this
// object goes is killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace keel::test {

class ChildProcess {
 public:
  // The sandbox folder gets "cwd", "home" and "tmp" (made when missing).
  ChildProcess(const std::vector<std::string>& command, const std::filesystem::path& sandbox,
               const std::filesystem::path& output);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Spawned() const { return spawned_; }
  // The wait status once the process ended, without waiting.
  std::optional<int> Exited();
  // The exit code once it ended by itself within `limit`; nothing when it did not (it is killed then) or
  // a signal ended it.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  void Kill();

 private:
  pid_t pid_ = 0;
  bool spawned_ = false;
  std::optional<int> status_;
};

}  // namespace keel::test
