// One TCP stream socket shared by the threads of a connection. The descriptor is closed only when the
// last holder lets go, so a thread still blocked on it never meets a reused number; Close() wakes every
// thread blocked on it: a connect in progress, a receive and a send. Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "base/Result.h"

namespace net::detail {

struct SocketFailure {
  bool closed = false;  // the socket had been closed by Close()
  std::string message;
};

class TcpSocket {
 public:
  // A stream socket of the family (AF_INET or AF_INET6).
  static base::Result<std::shared_ptr<TcpSocket>> Open(int family);
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // Resolves the host and connects, until it succeeds, fails or Close() is called.
  std::optional<SocketFailure> Connect(const std::string& host, int port);
  // As recv(2): the byte count, 0 at the end of the stream, -1 with errno set.
  std::int64_t Receive(std::uint8_t* data, std::size_t size);
  std::optional<SocketFailure> SendAll(base::ByteView bytes);

  // Ends both directions and wakes every waiter; later calls do nothing.
  void Close();
  bool IsClosed() const { return closed_.load(); }

 private:
  TcpSocket(int fd, int wake) : fd_(fd), wake_(wake) {}
  SocketFailure Failure(const std::string& what, int error) const;

  const int fd_;
  const int wake_;  // an eventfd that Close() signals, for the connect's wait
  std::atomic<bool> closed_{false};
};

}  // namespace net::detail
