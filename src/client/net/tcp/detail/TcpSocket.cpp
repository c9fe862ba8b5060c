/*
 * Pairs a TCP socket with an eventfd so that one thread can stop another that is waiting on the
 * network. Connect polls both descriptors; Receive and SendAll then block on the socket alone.
 * Close sets a flag, shuts the socket down and signals the eventfd, while the descriptors stay
 * open until the destructor.
 */
#include "client/net/tcp/detail/TcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace net::detail {
namespace {

struct AddressListFree {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

}  // namespace

base::Result<std::shared_ptr<TcpSocket>> TcpSocket::Open(int family) {
  using OpenResult = base::Result<std::shared_ptr<TcpSocket>>;
  const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) return OpenResult::Fail(std::string("cannot open a socket: ") + std::strerror(errno));
  const int wake = ::eventfd(0, EFD_CLOEXEC);
  if (wake < 0) {
    // close() may overwrite errno, so the reason is saved first.
    const int error = errno;
    ::close(fd);
    return OpenResult::Fail(std::string("cannot open an event: ") + std::strerror(error));
  }
  // Switches off Nagle's algorithm, so a small frame does not wait for the acknowledgement of
  // earlier data.
  const int noDelay = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  return std::shared_ptr<TcpSocket>(new TcpSocket(fd, wake));
}

TcpSocket::~TcpSocket() {
  ::close(fd_);
  ::close(wake_);
}

// The closed flag outranks the errno, which after Close is merely a result of the shutdown.
SocketFailure TcpSocket::Failure(const std::string& what, int error) const {
  return {IsClosed(),
          what + ": " + (IsClosed() ? std::string("the socket was closed") : std::strerror(error))};
}

std::optional<SocketFailure> TcpSocket::Connect(const std::string& host, int port) {
  addrinfo hints{};
  // The lookup must return addresses of the family the socket was opened with, so the descriptor
  // is asked for it.
  int family = AF_INET;
  socklen_t familyLength = sizeof family;
  ::getsockopt(fd_, SOL_SOCKET, SO_DOMAIN, &family, &familyLength);
  hints.ai_family = family;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int resolved = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (resolved != 0)
    return SocketFailure{IsClosed(), "cannot resolve " + host + ": " + gai_strerror(resolved)};
  const std::unique_ptr<addrinfo, AddressListFree> addresses(found);
  // Close cannot interrupt getaddrinfo, so a close made during the lookup is noticed here.
  if (IsClosed()) return Failure("connect to " + host, 0);

  // Non-blocking for the connect alone, so that the wait can also watch the eventfd. The old flags
  // come back afterwards because Receive and SendAll count on blocking calls.
  const int flags = ::fcntl(fd_, F_GETFL);
  ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  int error = 0;
  if (::connect(fd_, addresses->ai_addr, addresses->ai_addrlen) != 0) {
    error = errno;
    if (error == EINPROGRESS) {
      pollfd waits[2] = {{fd_, POLLOUT, 0}, {wake_, POLLIN, 0}};
      while (::poll(waits, 2, -1) < 0 && errno == EINTR) {
      }
      socklen_t length = sizeof error;
      // Writability does not tell success from refusal; SO_ERROR does, with 0 for success. A
      // signalled eventfd means Close and overrides it.
      if (waits[1].revents != 0 || ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = ECANCELED;
    }
  }
  ::fcntl(fd_, F_SETFL, flags);
  if (error != 0 || IsClosed()) return Failure("connect to " + host + ":" + std::to_string(port), error);
  return std::nullopt;
}

std::int64_t TcpSocket::Receive(std::uint8_t* data, std::size_t size) {
  for (;;) {
    const ssize_t received = ::recv(fd_, data, size, 0);
    if (received >= 0 || errno != EINTR) return received;
  }
}

// send() may take just a part: of 1000 bytes with 600 taken, the next turn sends the remaining
// 400. MSG_NOSIGNAL turns a broken connection into an error instead of a SIGPIPE, which by default
// ends the process.
std::optional<SocketFailure> TcpSocket::SendAll(base::ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return Failure("send", errno);
    bytes = bytes.subspan(static_cast<std::size_t>(sent));
  }
  return std::nullopt;
}

void TcpSocket::Close() {
  // The flag is set before anyone is woken, so a thread whose call fails because of the shutdown
  // finds IsClosed true.
  if (closed_.exchange(true)) return;
  ::shutdown(fd_, SHUT_RDWR);
  // Nothing reads the eventfd, so it stays readable, and a Connect that starts polling after this
  // still returns at once.
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wake_, &one, sizeof one);
}

}  // namespace net::detail
