/*
 * Launches a command with redirected streams and its own HOME and TMPDIR, then follows it through
 * a cached wait status. The constructor does the whole launch; afterwards Exited() polls,
 * WaitForExit() repeats that poll up to a limit, and Kill() ends the child and reaps it. Once
 * either path has stored status_, pid_ is neither signalled nor waited for again, because the
 * system may give that number to another process.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>
#include <thread>

extern char** environ;

namespace keel::test {

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::filesystem::path& sandbox,
                           const std::filesystem::path& output) {
  for (const char* folder : {"cwd", "home", "tmp"}) std::filesystem::create_directories(sandbox / folder);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  // Must follow the open above: stderr is duplicated from stdout, which has to be the file by
  // then.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // Comes after the open, so a relative output path still resolves against the caller's folder.
  posix_spawn_file_actions_addchdir_np(&actions, (sandbox / "cwd").c_str());
  const std::string home = "HOME=" + (sandbox / "home").string();
  const std::string tmp = "TMPDIR=" + (sandbox / "tmp").string();
  std::vector<char*> env = {const_cast<char*>(home.c_str()), const_cast<char*>(tmp.c_str())};
  // Inherited HOME and TMPDIR are left out, so that the sandbox's entries are the only ones the
  // child finds.
  for (char** e = environ; *e; ++e) {
    if (!std::string_view(*e).starts_with("HOME=") && !std::string_view(*e).starts_with("TMPDIR="))
      env.push_back(*e);
  }
  env.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  spawned_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), env.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (spawned_ && !Exited()) Kill();
}

std::optional<int> ChildProcess::Exited() {
  int status = 0;
  if (spawned_ && !status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
  return status_;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!Exited() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Polls once more, so a child that ended during the last sleep is not taken for one that
  // overran.
  if (!Exited()) {
    Kill();
    return std::nullopt;
  }
  if (!WIFEXITED(*status_)) return std::nullopt;
  return WEXITSTATUS(*status_);
}

void ChildProcess::Kill() {
  if (!spawned_ || status_) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  status_ = status;
}

}  // namespace keel::test
