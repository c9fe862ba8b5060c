// keel-game-server --port N --config FILE: the game server for the demo, on 127.0.0.1 only. It serves
// until SIGINT or SIGTERM.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "servers/game/GameServer.h"
#include "servers/game/GameServerConfig.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: keel-game-server --port N --config FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::uint16_t> port;
  std::string configPath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    const std::string_view value = argv[i + 1];
    if (option == "--port") {
      std::uint16_t number = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      if (error != std::errc() || end != value.data() + value.size()) return Usage();
      port = number;
    } else if (option == "--config") {
      configPath = value;
    } else {
      return Usage();
    }
  }
  if (!port || configPath.empty() || argc != 5) return Usage();

  base::Result<servers::game::GameServerConfig> config = servers::game::GameServerConfig::Read(configPath);
  if (!config) {
    std::fprintf(stderr, "keel-game-server: %s\n", config.Error().c_str());
    return 1;
  }
  config.Value().options.httpPort = *port;
  // Block the stop signals before any thread starts, so that only sigwait takes them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  auto server = servers::game::GameServer::Start(config->options);
  if (!server) {
    std::fprintf(stderr, "keel-game-server: %s\n", server.Error().c_str());
    return 1;
  }
  config->Apply(**server);
  std::printf("keel-game-server: HTTP %s TCP 127.0.0.1:%u\n", (*server)->BaseUrl().c_str(),
              static_cast<unsigned>((*server)->TcpPort()));
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  (*server)->Stop();
  return 0;
}
