// The game server's TCP endpoint on 127.0.0.1: it accepts connections, cuts what each client sends into
// frames and echoes every frame back, and lets a test write any bytes and close either way, so that a
// client's framing and close handling can be driven write by write. Safe to call from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"
#include "servers/http/UniqueFd.h"

namespace servers::game {

struct GameTcpOptions {
  std::uint16_t port = 0;  // 0: the system picks one
  bool echo = true;        // send every received frame back in one write
};

class GameTcpServer {
 public:
  enum class Closing {
    Graceful,  // the server's side ends its stream (FIN); the client's reads end
    Abortive,  // the connection is reset (RST)
  };

  static base::Result<std::unique_ptr<GameTcpServer>> Start(GameTcpOptions options = {});
  ~GameTcpServer();
  GameTcpServer(const GameTcpServer&) = delete;
  GameTcpServer& operator=(const GameTcpServer&) = delete;

  void Stop();
  std::uint16_t Port() const { return port_; }

  // Connections are numbered from 0 in the order they were accepted.
  std::size_t ConnectionCount() const;
  bool WaitForConnections(std::size_t count, std::chrono::milliseconds timeout) const;
  // The payloads of the whole frames the client sent on that connection, in order.
  std::vector<std::string> Frames(std::size_t connection) const;
  bool WaitForFrames(std::size_t connection, std::size_t count, std::chrono::milliseconds timeout) const;
  // The client ended its side of the connection (or it broke).
  bool WaitForPeerClosed(std::size_t connection, std::chrono::milliseconds timeout) const;

  // One write of exactly these bytes; false when the connection is unknown or gone.
  bool Write(std::size_t connection, std::string_view bytes);
  bool Close(std::size_t connection, Closing how);

 private:
  struct Connection;
  explicit GameTcpServer(GameTcpOptions options);
  void AcceptLoop();
  void Serve(Connection& connection);
  Connection* Find(std::size_t index) const;
  template <class Predicate>
  bool WaitFor(std::chrono::milliseconds timeout, Predicate holds) const;

  GameTcpOptions options_;
  UniqueFd listener_;
  UniqueFd wakeRead_;
  UniqueFd wakeWrite_;
  std::uint16_t port_ = 0;
  std::thread acceptThread_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace servers::game
