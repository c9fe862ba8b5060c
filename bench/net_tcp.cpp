// Frames echoed over loopback by the game server's TCP endpoint, one at a time: the scripts' TCP client
// (send queue, send thread, receive thread, UpdateNetwork on the caller's thread) against a plain blocking
// socket client, which is the limit.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>

#include "client/net/tcp/QoTcpNetwork.h"
#include "servers/game/GameTcpServer.h"
#include "servers/game/TcpFrames.h"

namespace {

// Measures how long one frame takes to reach an echo server and come back, for payloads of 64
// bytes and 64 KiB. Each benchmark starts a server here, connects once and builds its frame before
// timing begins, so an iteration is only a send and the wait for the echo. The first client learns
// of the echo through a handler that raises a counter; the second counts the bytes it reads.
std::unique_ptr<servers::game::GameTcpServer> StartEchoServer() {
  auto started = servers::game::GameTcpServer::Start({0, true});
  return started.Ok() ? std::move(started).Value() : nullptr;
}

void QoTcpNetworkEcho(benchmark::State& state) {
  const auto payloadSize = static_cast<std::size_t>(state.range(0));
  auto server = StartEchoServer();
  Networks::QoTcpNetwork network(1 << 20, 256 * 1024);
  bool connected = false;
  std::size_t received = 0;
  network.SetOnConnect(
      [&](Networks::QoNetworkBase*, int result, const std::string&) { connected = result == 0; });
  network.ReceivePkgHandle = [&](const base::Bytes&) { ++received; };
  network.SetHostPort("127.0.0.1", server->Port());
  network.Connect();
  while (!connected) network.UpdateNetwork();
  const base::Bytes frame = base::ToBytes(servers::game::Frame(std::string(payloadSize, 'x')));
  for (auto _ : state) {
    // The target is set before sending, so an early echo still counts: with 7 received, the loop
    // waits for 8.
    const std::size_t want = received + 1;
    network.SendMessage(frame);
    while (received < want) {
      network.UpdateNetwork();
      // Gives up the processor between polls, so the client's send and receive threads can run
      // even on a busy machine.
      std::this_thread::yield();
    }
  }
  state.SetItemsProcessed(state.iterations());
  // Counts the whole frame, not just the payload, and one direction only.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}

void BlockingSocketEcho(benchmark::State& state) {
  const auto payloadSize = static_cast<std::size_t>(state.range(0));
  auto server = StartEchoServer();
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Turns off Nagle's algorithm, which could hold back small segments while earlier data is
  // unacknowledged.
  const int noDelay = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(server->Port());
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    state.SkipWithError("connect failed");
    return;
  }
  const std::string frame = servers::game::Frame(std::string(payloadSize, 'x'));
  std::string echo(frame.size(), '\0');
  for (auto _ : state) {
    ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    std::size_t got = 0;
    while (got < echo.size()) {
      // TCP keeps no message borders, so a read may bring part of the echo: after 40,000 of 65,536
      // bytes, the next asks for the remaining 25,536 at that offset.
      const ssize_t n = ::recv(fd, echo.data() + got, echo.size() - got, 0);
      // Zero means the peer closed, negative an error; the break leaves only this loop, and the
      // reported error ends the outer one.
      if (n <= 0) {
        state.SkipWithError("the echo broke off");
        break;
      }
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}

// Wall time is used because part of each round trip passes on other threads, which the main
// thread's CPU time would miss.
BENCHMARK(QoTcpNetworkEcho)->Arg(64)->Arg(64 * 1024)->UseRealTime();
BENCHMARK(BlockingSocketEcho)->Arg(64)->Arg(64 * 1024)->UseRealTime();

}  // namespace
