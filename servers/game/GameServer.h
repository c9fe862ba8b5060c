// The game server that tests start in-process and the demo runs as keel-game-server: the HTTP side
// (GameHttpEndpoint) and the TCP side (GameTcpServer), both on 127.0.0.1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Bytes.h"
#include "base/Result.h"
#include "servers/game/GameCipher.h"
#include "servers/game/GameHttpEndpoint.h"
#include "servers/game/GameTcpServer.h"
#include "servers/http/HttpServer.h"

namespace servers::game {

// The key-position table the build gives the client.
EncryptCodes BuildEncryptCodes();

struct GameServerOptions {
  EncryptCodes codes = BuildEncryptCodes();
  std::uint16_t httpPort = 0;  // 0: the system picks one
  GameTcpOptions tcp;
};

class GameServer {
 public:
  static base::Result<std::unique_ptr<GameServer>> Start(GameServerOptions options = {});
  ~GameServer();
  void Stop();

  // "http://127.0.0.1:PORT/": the client's server URL, to which it appends the message name.
  std::string BaseUrl() const;
  std::uint16_t HttpPort() const { return http_->Port(); }
  std::uint16_t TcpPort() const { return tcp_->Port(); }

  GameHttpEndpoint& Http() { return *endpoint_; }
  GameTcpServer& Tcp() { return *tcp_; }
  HttpServer& RawHttp() { return *http_; }

 private:
  GameServer() = default;

  std::unique_ptr<HttpServer> http_;
  std::unique_ptr<GameHttpEndpoint> endpoint_;
  std::unique_ptr<GameTcpServer> tcp_;
};

}  // namespace servers::game
