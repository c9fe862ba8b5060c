// A world with a web request service published as current, and a download handler that writes down
// what it was told, for the web request tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/web/DownloadHandler.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebRequestService.h"

namespace keel::test {

class WebTest : public EngineTest {
 protected:
  WebTest();
  ~WebTest() override;

  // Steps frames until the request is done. A real socket or file is behind it, so the wait is bounded
  // by the clock and fails the test past `limit`.
  bool RunUntilDone(const platform::WebRequest& request,
                    std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Steps frames until the predicate holds, bounded the same way, for waits on the server's side.
  bool StepWhileWaiting(const std::function<bool()>& holds, const std::string& what,
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

  std::unique_ptr<platform::WebRequestService> service;
};

class RecordingHandler : public platform::DownloadHandler {
 public:
  // "headers STATUS LENGTH" (LENGTH "none" when unannounced) and "complete OUTCOME", in order.
  std::vector<std::string> events;
  std::string data;
  std::size_t dataCalls = 0;
  struct Piece {
    std::int64_t frame;
    std::size_t size;
  };
  std::vector<Piece> pieces;            // every OnData, with the frame it came in
  std::optional<std::size_t> refuseAt;  // OnData returns false once this many bytes arrived
  std::function<void()> duringData;     // runs inside OnData, for calls back into the request
  bool throwOnHeaders = false;
  std::int64_t fullFrames = 0;  // IsFull() for this many frames from the frame of the first piece

  void OnReceiveHeaders(long status, std::optional<std::uint64_t> contentLength) override;
  bool OnData(base::ByteView bytes) override;
  void OnComplete(platform::WebOutcome outcome) override;
  bool IsFull() const override;
};

// Bytes that show a shifted, dropped or repeated byte: no two neighbours and no short period repeat.
std::string Pattern(std::size_t size);

}  // namespace keel::test
