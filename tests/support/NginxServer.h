// nginx serving a folder on 127.0.0.1, started by a test in the foreground with every file it writes
// (configuration, pid, logs, temporary folders) in a folder of its own, and stopped with it. nginx cannot
// take port 0, so it is given random ports until one binds: the port is never found free by us first and
// handed on. The access log records each request's target as sent, status, Range header and body bytes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "base/Result.h"

namespace keel::test {

struct NginxRequest {
  std::string target;  // as the client sent it, "//" included
  int status = 0;
  std::string range;  // the Range header, empty when none
  std::uint64_t bodyBytes = 0;
};

class NginxServer {
 public:
  // The nginx program, or null when this system has none.
  static std::optional<std::filesystem::path> Program();
  // Serves `root`; `serverDirectives` are added inside the server block (for instance a location that
  // slows one file down).
  static base::Result<std::unique_ptr<NginxServer>> Start(const std::filesystem::path& root,
                                                          const std::string& serverDirectives = "");
  ~NginxServer();
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  std::uint16_t Port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string BaseUrl() const;
  // Every request answered so far, in order.
  std::vector<NginxRequest> Requests() const;

 private:
  NginxServer() = default;
  // Runs nginx on `port`: true once it listens, false when the port was taken, a failure otherwise.
  base::Result<bool> Launch(const std::filesystem::path& program, const std::filesystem::path& root,
                            const std::string& serverDirectives, std::uint16_t port);
  void Stop();

  TempDir folder_;
  pid_t pid_ = 0;
  std::uint16_t port_ = 0;
};

}  // namespace keel::test
