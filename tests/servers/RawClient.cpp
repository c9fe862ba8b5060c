/*
 * Talks to a server on the loopback interface over one blocking TCP connection. Received bytes
 * gather in received_ across calls, while ended_ and reset_ record how the stream finished. Fetch
 * chains the steps: connect, send, read to the end, then parse what was gathered.
 */
#include "RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace testsupport {

RawClient::RawClient(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  // A failed connect gives up the descriptor, which is how Connected() comes to report false.
  if (::connect(socket_.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) socket_.Reset();
}

bool RawClient::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part: if 4 of 10 bytes go out, the loop sends the other 6. MSG_NOSIGNAL
    // makes a closed peer a false result instead of a SIGPIPE that would end the test process.
    ssize_t n = ::send(socket_.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool RawClient::ReadUntil(const std::function<bool(std::string_view)>& done,
                          std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // Tested before any read, so bytes kept from an earlier call can satisfy `done` at once, even
  // after the stream ended.
  while (!done(received_)) {
    if (ended_) return false;
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{socket_.Get(), POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[64 * 1024];
    ssize_t n = ::recv(socket_.Get(), chunk, sizeof(chunk), 0);
    if (n > 0) {
      received_.append(chunk, static_cast<size_t>(n));
    } else {
      ended_ = true;
      // recv gives 0 for an orderly close, so errno counts only when n is negative.
      reset_ = n < 0 && errno == ECONNRESET;
    }
  }
  return true;
}

bool RawClient::ReadToEnd(std::chrono::milliseconds timeout) {
  // The predicate ignores the text and watches ended_, which ReadUntil sets after a recv without
  // data.
  ReadUntil([this](std::string_view) { return ended_; }, timeout);
  return ended_;
}

std::optional<RawResponse> RawResponse::Parse(std::string_view raw) {
  size_t headEnd = raw.find("\r\n\r\n");
  if (!raw.starts_with("HTTP/1.1 ") || headEnd == std::string_view::npos) return std::nullopt;
  RawResponse response;
  response.status = std::stoi(std::string(raw.substr(9, 3)));
  std::string_view lines = raw.substr(0, headEnd);
  size_t pos = lines.find("\r\n");
  while (pos != std::string_view::npos) {
    size_t start = pos + 2;
    pos = lines.find("\r\n", start);
    // The head was cut before its closing blank line, so the last field has no CRLF after it; npos
    // then takes the rest.
    std::string_view line = lines.substr(start, pos == std::string_view::npos ? pos : pos - start);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view value = line.substr(colon + 1);
    while (value.starts_with(' ')) value.remove_prefix(1);
    response.headers.Add(std::string(line.substr(0, colon)), std::string(value));
  }
  response.body = std::string(raw.substr(headEnd + 4));
  return response;
}

std::string RequestText(std::string_view method, std::string_view target, std::string_view extraLines) {
  return std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
         std::string(extraLines) + "Connection: close\r\n\r\n";
}

std::optional<RawResponse> Fetch(std::uint16_t port, std::string_view target, std::string_view extraLines) {
  RawClient client(port);
  if (!client.Connected() || !client.Send(RequestText("GET", target, extraLines)) || !client.ReadToEnd()) {
    return std::nullopt;
  }
  return RawResponse::Parse(client.Received());
}

}  // namespace testsupport
