/*
 * Drives web requests frame by frame in tests and records what reaches a download handler. WebTest
 * makes a request service current for its world, and StepWhileWaiting then runs frames until a
 * condition holds or time is up. RecordingHandler writes its callbacks into plain members that
 * tests compare afterwards, and Pattern supplies the bodies.
 */
#include "WebTestSupport.h"

#include <stdexcept>
#include <thread>

namespace keel::test {

WebTest::WebTest() : service(std::make_unique<platform::WebRequestService>(world())) {
  platform::WebRequestService::SetCurrent(service.get());
}

WebTest::~WebTest() {
  service.reset();
}

bool WebTest::RunUntilDone(const platform::WebRequest& request, std::chrono::milliseconds limit) {
  return StepWhileWaiting([&] { return request.IsDone(); }, request.Method() + " " + request.Url() + " done",
                          limit);
}

bool WebTest::StepWhileWaiting(const std::function<bool()>& holds, const std::string& what,
                               std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested first, so one that already holds costs no frame, even past the
  // deadline.
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "not " << what << " within " << limit.count() << " ms";
      return false;
    }
    Step();
    std::this_thread::yield();
  }
  return true;
}

void RecordingHandler::OnReceiveHeaders(long status, std::optional<std::uint64_t> contentLength) {
  events.push_back("headers " + std::to_string(status) + " " +
                   (contentLength ? std::to_string(*contentLength) : std::string("none")));
  if (throwOnHeaders) throw std::runtime_error("disk full");
}

bool RecordingHandler::OnData(base::ByteView bytes) {
  data.append(bytes.begin(), bytes.end());
  ++dataCalls;
  pieces.push_back({engine::World::Current().GetTime().frameCount, bytes.size()});
  if (duringData) duringData();
  // Refuses after recording: the piece that reaches the threshold is kept in the data.
  return !(refuseAt && data.size() >= *refuseAt);
}

bool RecordingHandler::IsFull() const {
  // Counts from the first piece: in frame 10 with fullFrames 5, it is full through frame 14.
  return !pieces.empty() && engine::World::Current().GetTime().frameCount < pieces.front().frame + fullFrames;
}

void RecordingHandler::OnComplete(platform::WebOutcome outcome) {
  events.push_back(std::string("complete ") + platform::WebOutcomeName(outcome));
}

std::string Pattern(std::size_t size) {
  std::string out(size, '\0');
  // Without the i / 251 term the bytes would repeat every 256, hiding a shift by that much.
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 131 + i / 251) & 0xff);
  return out;
}

}  // namespace keel::test
