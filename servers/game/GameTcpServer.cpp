/*
 * Runs one accept thread plus one reader thread per connection. AcceptLoop creates a Connection
 * and starts Serve on it, which gathers bytes, cuts them into frames, echoes them if asked and
 * stores the payloads. Callers look at the results through the Wait methods, which sleep on
 * changed_ until a thread reports news. Two kinds of lock are used: mutex_ for the connection
 * list, the frames and the flags, and each connection's writeMutex for sending. Where both are
 * held, writeMutex is taken first.
 */
#include "servers/game/GameTcpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Log.h"
#include "servers/game/TcpFrames.h"

namespace servers::game {

// Held by pointer in connections_ and never removed before the server goes, so its address and
// number stay valid for the reader thread and callers. The frames and peerClosed belong under the
// server's mutex_, not under writeMutex.
struct GameTcpServer::Connection {
  UniqueFd socket;
  std::thread reader;
  std::mutex writeMutex;  // one write at a time, so echoes and test writes never interleave
  std::vector<std::string> frames;
  bool peerClosed = false;
};

namespace {

constexpr const char* kDomain = "GameTcpServer";

std::string ErrnoText(int error) {
  return std::strerror(error);
}

// Loops because send may take only part of the bytes. MSG_NOSIGNAL makes a connection closed by
// the peer show up as a false result instead of a SIGPIPE that would end the process.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Reads four bytes, lowest first: 00 01 00 00 gives 256. FF FF FF FF gives -1, which Serve
// rejects. The caller must make sure that four bytes are there.
std::int32_t ReadLength(std::string_view header) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i)
    bits = (bits << 8) | static_cast<unsigned char>(header[static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

base::Result<std::unique_ptr<GameTcpServer>> GameTcpServer::Start(GameTcpOptions options) {
  using StartResult = base::Result<std::unique_ptr<GameTcpServer>>;
  auto fail = [](std::string text) {
    base::Log::Error(kDomain, text);
    return StartResult::Fail(std::move(text));
  };
  std::unique_ptr<GameTcpServer> server(new GameTcpServer(options));
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return fail("cannot open a pipe: " + ErrnoText(errno));
  server->wakeRead_.Reset(pipeEnds[0]);
  server->wakeWrite_.Reset(pipeEnds[1]);

  server->listener_.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!server->listener_.Valid()) return fail("cannot open a socket: " + ErrnoText(errno));
  // Lets a fixed port be bound again while old connections on it are still in TIME_WAIT.
  const int reuse = 1;
  ::setsockopt(server->listener_.Get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(options.port);
  socklen_t length = sizeof address;
  if (::bind(server->listener_.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(server->listener_.Get(), 64) != 0 ||
      ::getsockname(server->listener_.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return fail("cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " + ErrnoText(errno));
  }
  // getsockname has overwritten the address with the bound one, so a requested port of 0 is now
  // the real port.
  server->port_ = ntohs(address.sin_port);
  // Started last, since the thread uses the listener and the pipe at once. If an earlier step
  // fails, Stop in the destructor finds no thread to join.
  server->acceptThread_ = std::thread(&GameTcpServer::AcceptLoop, server.get());
  return server;
}

GameTcpServer::GameTcpServer(GameTcpOptions options) : options_(options) {}

GameTcpServer::~GameTcpServer() {
  Stop();
}

void GameTcpServer::Stop() {
  {
    // The lock is dropped before the joins below, because a reader needs mutex_ to report its end
    // and would otherwise block forever. The shutdown is what gets readers out of recv.
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
    for (const auto& connection : connections_) {
      if (connection->socket.Valid()) ::shutdown(connection->socket.Get(), SHUT_RDWR);
    }
  }
  // The accept thread sleeps in poll without a time limit; this byte wakes it.
  const char wake = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite_.Get(), &wake, 1);
  if (acceptThread_.joinable()) acceptThread_.join();
  // No new connection can appear now that the accept thread is gone.
  for (const auto& connection : connections_) {
    if (connection->reader.joinable()) connection->reader.join();
  }
  changed_.notify_all();
}

void GameTcpServer::AcceptLoop() {
  for (;;) {
    pollfd waits[2] = {{listener_.Get(), POLLIN, 0}, {wakeRead_.Get(), POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      base::Log::Error(kDomain, "poll failed: {0}", ErrnoText(errno));
      return;
    }
    if (waits[1].revents != 0) return;
    UniqueFd accepted(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!accepted.Valid()) continue;
    const int noDelay = 1;
    ::setsockopt(accepted.Get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    std::lock_guard lock(mutex_);
    // Closes the gap between accept and Stop: a connection is either in the list before Stop shuts
    // them all down, or it sees stopping_ here and is dropped.
    if (stopping_) return;
    auto connection = std::make_unique<Connection>();
    connection->socket = std::move(accepted);
    // The reader may run at once, but it cannot report a frame before the connection is in the
    // list, as that needs the mutex_ held here.
    connection->reader = std::thread(&GameTcpServer::Serve, this, std::ref(*connection));
    connections_.push_back(std::move(connection));
    changed_.notify_all();
  }
}

// TCP keeps no write boundaries, so bytes collect in pending until a frame is whole. With length 3
// and only 6 bytes present, 6 - 4 = 2 is less than 3 and the loop reads on; the seventh byte
// completes the payload. A length of 0 gives an empty frame.
void GameTcpServer::Serve(Connection& connection) {
  std::string pending;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t received = ::recv(connection.socket.Get(), buffer, sizeof buffer, 0);
    if (received < 0 && errno == EINTR) continue;
    if (received <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(received));
    while (pending.size() >= 4) {
      const std::int32_t length = ReadLength(pending);
      if (length < 0) {
        base::Log::Error(kDomain, "a client announced a frame of {0} bytes; closing its connection", length);
        ::shutdown(connection.socket.Get(), SHUT_RDWR);
        pending.clear();
        // Leaves only the inner loop; the outer one ends when recv reports the end of the shut
        // socket.
        break;
      }
      if (pending.size() - 4 < static_cast<std::size_t>(length)) break;
      std::string payload = pending.substr(4, static_cast<std::size_t>(length));
      pending.erase(0, 4 + static_cast<std::size_t>(length));
      // The echo is sent before the frame is stored, so once WaitForFrames sees a frame, its echo
      // has already been attempted.
      if (options_.echo) {
        std::lock_guard write(connection.writeMutex);
        SendAll(connection.socket.Get(), Frame(payload));
      }
      std::lock_guard lock(mutex_);
      connection.frames.push_back(std::move(payload));
      changed_.notify_all();
    }
  }
  std::lock_guard lock(mutex_);
  // Set however the loop ended, so it also turns true after Stop or an abortive Close from this
  // side.
  connection.peerClosed = true;
  changed_.notify_all();
}

// The pointer may be used after the lock is released, because connections are never taken out of
// the list.
GameTcpServer::Connection* GameTcpServer::Find(std::size_t index) const {
  std::lock_guard lock(mutex_);
  return index < connections_.size() ? connections_[index].get() : nullptr;
}

// The predicate runs with mutex_ held, so it can read the shared state directly but must not call
// a method that locks mutex_, such as ConnectionCount.
template <class Predicate>
bool GameTcpServer::WaitFor(std::chrono::milliseconds timeout, Predicate holds) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return holds(); });
}

std::size_t GameTcpServer::ConnectionCount() const {
  std::lock_guard lock(mutex_);
  return connections_.size();
}

bool GameTcpServer::WaitForConnections(std::size_t count, std::chrono::milliseconds timeout) const {
  return WaitFor(timeout, [&] { return connections_.size() >= count; });
}

std::vector<std::string> GameTcpServer::Frames(std::size_t connection) const {
  std::lock_guard lock(mutex_);
  return connection < connections_.size() ? connections_[connection]->frames : std::vector<std::string>{};
}

bool GameTcpServer::WaitForFrames(std::size_t connection, std::size_t count,
                                  std::chrono::milliseconds timeout) const {
  return WaitFor(timeout, [&] {
    return connection < connections_.size() && connections_[connection]->frames.size() >= count;
  });
}

bool GameTcpServer::WaitForPeerClosed(std::size_t connection, std::chrono::milliseconds timeout) const {
  return WaitFor(timeout,
                 [&] { return connection < connections_.size() && connections_[connection]->peerClosed; });
}

bool GameTcpServer::Write(std::size_t index, std::string_view bytes) {
  Connection* connection = Find(index);
  if (connection == nullptr) return false;
  std::lock_guard write(connection->writeMutex);
  return SendAll(connection->socket.Get(), bytes);
}

bool GameTcpServer::Close(std::size_t index, Closing how) {
  Connection* connection = Find(index);
  if (connection == nullptr) return false;
  {
    std::lock_guard write(connection->writeMutex);
    const int fd = connection->socket.Get();
    // Only sending ends here; the reader keeps storing frames until the client closes its side
    // too.
    if (how == Closing::Graceful) return ::shutdown(fd, SHUT_WR) == 0;
    // A zero linger turns the close into a reset; the reader wakes on the shut read side first, so the
    // descriptor is never closed under it.
    const linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::shutdown(fd, SHUT_RD);
  }
  // writeMutex is free again at this point, because the reader may need it to finish an echo
  // before it can end.
  if (connection->reader.joinable()) connection->reader.join();
  // writeMutex keeps senders off the descriptor while it is closed, and mutex_ does the same for
  // the loop in Stop.
  std::lock_guard write(connection->writeMutex);
  std::lock_guard lock(mutex_);
  connection->socket.Reset();
  return true;
}

}  // namespace servers::game
