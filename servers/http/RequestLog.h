// The test server's record of every request it answered, readable by the test from any thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace servers {

enum class HttpEnding {
  Complete,         // the whole response went out
  Reset,            // the server reset the connection on purpose
  NoReply,          // the server closed the connection on purpose without a reply
  StalledReleased,  // a stall was released by the test or by stopping the server; the connection closed
  ClientClosed,     // the client went away before the response was complete
  TimedOut,         // the client took no bytes for the idle time-out
  ServerStopped,    // the server stopped while answering
};

const char* HttpEndingName(HttpEnding ending);

struct RequestRecord {
  std::string method;                       // empty when the request line could not be read
  std::string path;                         // percent-decoded, repeated slashes collapsed
  std::string rawPath;                      // the path part of the request line as the client sent it
  std::optional<std::string> range;         // the Range header as sent
  std::optional<std::uint64_t> rangeStart;  // the first byte a "Range: bytes=N-" asked for
  int status = 0;                           // 0 when no status line went out
  std::uint64_t bodyBytesSent = 0;
  HttpEnding ending = HttpEnding::Complete;
};

class RequestLog {
 public:
  void Add(RequestRecord record);
  std::vector<RequestRecord> Records() const;
  // Waits until the log holds at least `count` records; false when the time-out passed first.
  bool WaitFor(std::size_t count, std::chrono::milliseconds timeout) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<RequestRecord> records_;
};

}  // namespace servers
