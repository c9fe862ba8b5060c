// The configuration file of keel-game-server, a JSON object:
//   "encryptCodes": 32 integers 1..32 (default: the build's table)
//   "replies":      { message: reply object, or "echo" }
//   "faults":       [ { "message": ..., "fault": "EmptyBody" | "BlankBody" | "ServerError" |
//                       "DelayedReply" | "BadBase64" | "BadCiphertext" | "CloseWithoutReply",
//                       "count": n (1), "delayMs": n (0) } ]
//   "tcpPort":      port of the TCP endpoint (0: the system picks one), "tcpEcho": true
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"
#include "servers/game/GameFault.h"
#include "servers/game/GameServer.h"

namespace servers::game {

struct GameServerConfig {
  struct Reply {
    std::string message;
    std::optional<std::string> json;  // none: echo
  };
  struct Fault {
    std::string message;
    GameFault fault = GameFault::EmptyBody;
    std::size_t count = 1;
    std::chrono::milliseconds delay{0};
  };

  GameServerOptions options;
  std::vector<Reply> replies;
  std::vector<Fault> faults;

  // Errors name the member that is wrong.
  static base::Result<GameServerConfig> Parse(std::string_view text);
  static base::Result<GameServerConfig> Read(const std::filesystem::path& file);
  // Sets the replies and faults on a started server.
  void Apply(GameServer& server) const;
};

}  // namespace servers::game
