/*
 * Reads a server program's option pairs and port, and lets its thread sleep until a stop signal
 * arrives.
 */
#include "servers/http/ServerMain.h"

#include <pthread.h>

#include <algorithm>
#include <charconv>

namespace servers {

std::optional<std::map<std::string, std::string, std::less<>>> ReadServerOptions(
    int argc, char** argv, std::initializer_list<std::string_view> names) {
  std::map<std::string, std::string, std::less<>> values;
  for (int i = 1; i < argc; i += 2) {
    const std::string_view option = argv[i];
    // With argc 4, a lone option at index 3 has no value and fails here.
    if (i + 1 == argc || std::find(names.begin(), names.end(), option) == names.end() ||
        values.contains(option))
      return std::nullopt;
    values.emplace(option, argv[i + 1]);
  }
  // Keys are distinct and all come from names, so equal sizes mean that none is missing.
  if (values.size() != names.size()) return std::nullopt;
  return values;
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  std::uint16_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Rejects "80x" by its unread tail and "65536" by the range error; "0" passes.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

StopSignals::StopSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGINT);
  sigaddset(&signals_, SIGTERM);
  // New threads inherit this mask. A signal that arrives before Wait stays pending until sigwait
  // takes it.
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

void StopSignals::Wait() {
  int received = 0;
  sigwait(&signals_, &received);
}

}  // namespace servers
