/*
 * Brings the HTTP and TCP sides up together and takes them down together.
 */
#include "servers/game/GameServer.h"

#include "keel/BuildSettings.h"

namespace servers::game {

EncryptCodes BuildEncryptCodes() {
  EncryptCodes codes{};
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = keel::build::kNetEncryptCodes[i];
  return codes;
}

base::Result<std::unique_ptr<GameServer>> GameServer::Start(GameServerOptions options) {
  using StartResult = base::Result<std::unique_ptr<GameServer>>;
  // Each early return below destroys this object, whose destructor stops whatever had already
  // started.
  std::unique_ptr<GameServer> server(new GameServer());
  HttpServerOptions http;
  http.port = options.httpPort;
  auto started = HttpServer::Start(http);
  if (!started) return StartResult::Fail(started.Error());
  server->http_ = std::move(started).Value();
  server->endpoint_ = std::make_unique<GameHttpEndpoint>(*server->http_, options.codes);
  auto tcp = GameTcpServer::Start(options.tcp);
  if (!tcp) return StartResult::Fail(tcp.Error());
  server->tcp_ = std::move(tcp).Value();
  return server;
}

GameServer::~GameServer() {
  // Stopping comes before the members are destroyed: endpoint_ goes before http_, whose handlers
  // point to it.
  Stop();
}

// The null tests cover a Start that failed halfway.
void GameServer::Stop() {
  if (tcp_) tcp_->Stop();
  if (http_) http_->Stop();
}

std::string GameServer::BaseUrl() const {
  return http_->BaseUrl() + "/";
}

}  // namespace servers::game
