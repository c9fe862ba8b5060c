// A plain-socket client for the server tests: sends bytes exactly as given and keeps exactly what arrives,
// so that faults show byte for byte.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "servers/http/HttpHeaders.h"
#include "servers/http/UniqueFd.h"

namespace testsupport {

inline constexpr std::chrono::milliseconds kSocketWait{5000};

class RawClient {
 public:
  explicit RawClient(std::uint16_t port);

  bool Connected() const { return socket_.Valid(); }
  bool Send(std::string_view bytes);
  // Reads until `done` holds for everything received so far, the stream ends, or the time-out passes.
  // Returns whether `done` held.
  bool ReadUntil(const std::function<bool(std::string_view)>& done,
                 std::chrono::milliseconds timeout = kSocketWait);
  // Reads until the server ends the stream; false when the time-out passed first.
  bool ReadToEnd(std::chrono::milliseconds timeout = kSocketWait);
  void Close() { socket_.Reset(); }

  const std::string& Received() const { return received_; }
  bool Ended() const { return ended_; }
  bool WasReset() const { return reset_; }

 private:
  servers::UniqueFd socket_;
  std::string received_;
  bool ended_ = false;
  bool reset_ = false;
};

// A response split at its head; `body` is whatever followed the head, however short.
struct RawResponse {
  int status = 0;
  servers::HttpHeaders headers;
  std::string body;

  static std::optional<RawResponse> Parse(std::string_view raw);
};

// "METHOD target HTTP/1.1" with a Host field, the given extra lines ("Name: value\r\n" each) and
// "Connection: close", so that reading to the end of the stream reads one response.
std::string RequestText(std::string_view method, std::string_view target, std::string_view extraLines = "");

// Sends one such GET and reads the whole answer.
std::optional<RawResponse> Fetch(std::uint16_t port, std::string_view target,
                                 std::string_view extraLines = "");

}  // namespace testsupport
