// The game server's HTTP side: it checks the request envelope (one multipart part "data" of type
// "application/json;charset=utf-8", no Expect or Cookie header, "_t" only on enciphered requests),
// deciphers an enciphered request under the key of its own "_t", answers each message with the reply the
// test or the demo configured, form-escaped and enciphered like the request, and plays scripted faults.
// "version/check" also checks its request members by name and type. Safe to call from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "servers/game/GameCipher.h"
#include "servers/game/GameFault.h"
#include "servers/game/GameRequestRecord.h"
#include "servers/http/HttpServer.h"

namespace servers::game {

class GameHttpEndpoint {
 public:
  // Serves on `server`, which must outlive the endpoint.
  GameHttpEndpoint(HttpServer& server, const EncryptCodes& codes);

  // Answers `message` with this JSON text.
  void SetReply(const std::string& message, std::string json);
  // Answers `message` with the request's own text.
  void SetEcho(const std::string& message);
  // The next `count` requests of the message play the fault; a delayed reply waits `delay`.
  void AddFault(const std::string& message, GameFault fault, std::size_t count = 1,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0));

  std::vector<GameRequestRecord> Records() const;
  bool WaitForRecords(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  struct Route {
    std::optional<std::string> reply;  // none: echo
  };

  void Serve(const std::string& message, std::optional<std::string> reply);
  HttpResponse Answer(const std::string& message, const HttpRequest& request);
  std::optional<GameFault> TakeBodyFault(const std::string& message);
  void Record(GameRequestRecord record);

  HttpServer& server_;
  GameCipher cipher_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Route> routes_;
  std::map<std::string, std::deque<GameFault>> bodyFaults_;
  std::vector<GameRequestRecord> records_;
};

}  // namespace servers::game
