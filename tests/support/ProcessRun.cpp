/*
 * Runs a command to its end with its two output streams sent to files in the scratch folder, then
 * reads those files back. With files instead of pipes, a child that prints a lot cannot block on a
 * full pipe while the parent waits for it.
 */
#include "ProcessRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace keel::test {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

ProcessRun RunProcess(const std::filesystem::path& scratch, const std::vector<std::string>& command) {
  const std::filesystem::path outPath = scratch / ".stdout";
  const std::filesystem::path errPath = scratch / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  ProcessRun run;
  pid_t pid = 0;
  // The "p" variant searches PATH when the program name has no slash.
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn shows as exit code -1 with both texts empty.
  if (spawned != 0) return run;
  int status = 0;
  // A child ended by a signal also keeps -1, but what it printed is still collected.
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadAll(outPath);
  run.err = ReadAll(errPath);
  return run;
}

}  // namespace keel::test
