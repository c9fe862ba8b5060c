// keel-game-server --port N --config FILE: the game server for the demo, on 127.0.0.1 only. It serves
// until SIGINT or SIGTERM.
#include <cstdio>

#include "servers/game/GameServer.h"
#include "servers/game/GameServerConfig.h"
#include "servers/http/ServerMain.h"

int main(int argc, char** argv) {
  const auto options = servers::ReadServerOptions(argc, argv, {"--port", "--config"});
  // Bad options and a bad port both end up as an empty port, so one check covers them. Past it,
  // the options are known to be present.
  const std::optional<std::uint16_t> port =
      options ? servers::ParsePort(options->at("--port")) : std::nullopt;
  if (!port) {
    std::fprintf(stderr, "usage: keel-game-server --port N --config FILE\n");
    return 2;
  }
  base::Result<servers::game::GameServerConfig> config =
      servers::game::GameServerConfig::Read(options->at("--config"));
  if (!config) {
    std::fprintf(stderr, "keel-game-server: %s\n", config.Error().c_str());
    return 1;
  }
  // The command line's port replaces the one in the configuration, and must do so before Start is
  // given the options.
  config.Value().options.httpPort = *port;
  servers::StopSignals stop;
  auto server = servers::game::GameServer::Start(config->options);
  if (!server) {
    std::fprintf(stderr, "keel-game-server: %s\n", server.Error().c_str());
    return 1;
  }
  // Needs the started server, so it cannot move above the check.
  config->Apply(**server);
  std::printf("keel-game-server: HTTP %s TCP 127.0.0.1:%u\n", (*server)->BaseUrl().c_str(),
              static_cast<unsigned>((*server)->TcpPort()));
  // Stdout to a pipe is block-buffered; without the flush, a process waiting for this line would
  // not see it while the server runs.
  std::fflush(stdout);
  stop.Wait();
  (*server)->Stop();
  return 0;
}
