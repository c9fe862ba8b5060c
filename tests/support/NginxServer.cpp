/*
 * Writes a configuration, starts nginx on a random port and reads its log files back to learn what
 * happened. Start() draws ports and calls Launch() until one binds; Launch() tells success from a
 * taken port by the child's exit and the text of error.log. Only a successful Launch() sets pid_
 * and port_, so Stop() has a process to end just in that case. Requests() parses the access log in
 * the format Configuration() sets, so the two must change together.
 */
#include "NginxServer.h"

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace keel::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPortTries = 20;
constexpr std::chrono::seconds kStartLimit{10};

// A file that cannot be opened reads as empty, so Launch() can poll the error log before nginx has
// created it.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// As root the master's workers would run as nobody, who cannot read a test's private folders.
std::string UserLine() {
  // nginx heeds a user line only when its master runs as root, so other users get none.
  if (geteuid() != 0) return "";
  const passwd* user = getpwuid(geteuid());
  return std::string("user ") + (user != nullptr ? user->pw_name : "root") + ";\n";
}

std::string Configuration(const fs::path& folder, const fs::path& root, const std::string& serverDirectives,
                          std::uint16_t port) {
  const std::string f = folder.string();
  std::ostringstream c;
  // "daemon off" keeps the spawned process as the master itself, so its pid is the one to wait for
  // and signal. The error log needs level notice, because the worker start message that Launch()
  // looks for is logged at that level.
  c << "daemon off;\nworker_processes 1;\n"
    << UserLine() << "pid " << f << "/nginx.pid;\n"
    << "error_log " << f << "/error.log notice;\n"
    << "events { worker_connections 64; }\n"
    << "http {\n"
    << "  log_format keel '$request_uri $status \"$http_range\" $body_bytes_sent';\n"
    << "  access_log " << f << "/access.log keel;\n"
    << "  client_body_temp_path " << f << "/body;\n"
    << "  proxy_temp_path " << f << "/proxy;\n"
    << "  fastcgi_temp_path " << f << "/fastcgi;\n"
    << "  uwsgi_temp_path " << f << "/uwsgi;\n"
    << "  scgi_temp_path " << f << "/scgi;\n"
    << "  types { }\n  default_type application/octet-stream;\n"
    << "  server {\n    listen 127.0.0.1:" << port << ";\n    root " << root.string() << ";\n"
    << serverDirectives << "\n  }\n}\n";
  return c.str();
}

}  // namespace

std::optional<fs::path> NginxServer::Program() {
  for (const char* candidate : {"/usr/sbin/nginx", "/usr/bin/nginx", "/usr/local/sbin/nginx"}) {
    if (access(candidate, X_OK) == 0) return fs::path(candidate);
  }
  return std::nullopt;
}

base::Result<std::unique_ptr<NginxServer>> NginxServer::Start(const fs::path& root,
                                                              const std::string& serverDirectives) {
  using Outcome = base::Result<std::unique_ptr<NginxServer>>;
  const std::optional<fs::path> program = Program();
  if (!program) return Outcome::Fail("nginx is not installed");
  std::unique_ptr<NginxServer> server(new NginxServer());
  std::mt19937 random(std::random_device{}());
  // Above the privileged ports and below 65535, so the cast to 16 bits loses nothing.
  std::uniform_int_distribution<int> ports(20000, 60999);
  for (int attempt = 0; attempt < kPortTries; ++attempt) {
    const auto port = static_cast<std::uint16_t>(ports(random));
    const base::Result<bool> listening = server->Launch(*program, root, serverDirectives, port);
    // Only a taken port leads to another try; any other failure would recur on each port and ends
    // the start at once.
    if (!listening) return Outcome::Fail(listening.Error());
    if (*listening) return server;
  }
  return Outcome::Fail("nginx found no free port in " + std::to_string(kPortTries) + " tries");
}

base::Result<bool> NginxServer::Launch(const fs::path& program, const fs::path& root,
                                       const std::string& serverDirectives, std::uint16_t port) {
  const fs::path errorLog = folder_.Path() / "error.log";
  // nginx appends to its log, so a message left by the previous port's attempt would be read as
  // this one's.
  fs::remove(errorLog);
  const fs::path conf = folder_.Path() / "nginx.conf";
  // The unnamed stream is closed at the end of this statement, so the file is complete before
  // nginx reads it.
  std::ofstream(conf) << Configuration(folder_.Path(), root, serverDirectives, port);
  // "-e" directs errors to this log even before the configuration has been read, so early failures
  // show up in the returned message.
  const std::vector<std::string> words = {program.string(),        "-e", errorLog.string(), "-p",
                                          folder_.Path().string(), "-c", conf.string()};
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return base::Result<bool>::Fail("nginx could not be started");

  // The master logs its workers' start once it listens; it exits when it cannot.
  const auto deadline = Clock::now() + kStartLimit;
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      const std::string log = ReadAll(errorLog);
      if (log.find("Address already in use") != std::string::npos) return false;
      return base::Result<bool>::Fail("nginx stopped at start: " + log);
    }
    if (ReadAll(errorLog).find("start worker process") != std::string::npos) {
      pid_ = pid;
      port_ = port;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // pid_ is not set yet, so Stop() would not know this process; it has to be killed and reaped
  // here.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return base::Result<bool>::Fail("nginx did not start listening: " + ReadAll(errorLog));
}

NginxServer::~NginxServer() {
  Stop();
}

void NginxServer::Stop() {
  // Besides skipping a server that never started, this keeps kill() from getting pid 0, which
  // would signal the test's whole process group.
  if (pid_ == 0) return;
  // The fast shutdown: connections are closed at once and the workers end with the master.
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

std::string NginxServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<NginxRequest> NginxServer::Requests() const {
  std::vector<NginxRequest> requests;
  std::istringstream lines(ReadAll(folder_.Path() / "access.log"));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    NginxRequest request;
    std::string range;
    // The line /a.bin 206 "bytes=0-9" 10 gives target /a.bin, status 206, range bytes=0-9 and 10
    // body bytes. std::quoted strips the quotes and keeps a range containing spaces in one field.
    fields >> request.target >> request.status >> std::quoted(range) >> request.bodyBytes;
    // nginx logs "-" for a header the request did not have.
    request.range = range == "-" ? "" : range;
    requests.push_back(std::move(request));
  }
  return requests;
}

}  // namespace keel::test
