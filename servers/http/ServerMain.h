// What the servers' programs share: their "--name value" command line and the stop signals they serve
// until.
#pragma once

#include <signal.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace servers {

// The value of each named option, each given once; null for any other word or a missing value.
std::optional<std::map<std::string, std::string, std::less<>>> ReadServerOptions(
    int argc, char** argv, std::initializer_list<std::string_view> names);
std::optional<std::uint16_t> ParsePort(std::string_view text);

// Blocks SIGINT and SIGTERM for every thread started after it (make it first), so that Wait takes them.
class StopSignals {
 public:
  StopSignals();
  void Wait();

 private:
  sigset_t signals_{};
};

}  // namespace servers
