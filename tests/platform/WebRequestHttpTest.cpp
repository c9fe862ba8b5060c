// HTTP GET and multipart POST against the test server on 127.0.0.1: every outcome kind, ranges,
// streaming handlers, abort and dispose.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "WebTestSupport.h"
#include "servers/http/HttpServer.h"

namespace keel::test {
namespace {

using platform::WebForm;
using platform::WebOutcome;
using platform::WebRequest;
using servers::HttpFault;
using servers::HttpServer;

// Bounds the wait for the server's record of a request, so a request that never arrives fails the
// test instead of hanging it.
constexpr std::chrono::milliseconds kServerWait{5000};

// Starts a fresh server for each test. The constructor can only note a failed start and leave the
// pointer null; the fatal check in SetUp then keeps the test body from running and dereferencing
// it.
class WebRequestHttpTest : public WebTest {
 protected:
  WebRequestHttpTest() {
    auto started = HttpServer::Start();
    EXPECT_TRUE(started.Ok()) << started.Error();
    if (started.Ok()) server = std::move(started).Value();
  }
  void SetUp() override { ASSERT_TRUE(server); }

  // The handler is attached before Send because a request refuses configuration once it has been
  // sent. With no handler, the body stays in the request.
  std::shared_ptr<WebRequest> SendGet(const std::string& path,
                                      std::shared_ptr<RecordingHandler> handler = nullptr) {
    auto request = WebRequest::Get(server->Url(path));
    if (handler) request->SetDownloadHandler(std::move(handler));
    return request->Send();
  }

  // Polls the server with a zero wait and steps a frame between polls. A blocking wait here would
  // stop the frames that move the transfer along, so the stall might never be reached.
  bool StepUntilStalled() {
    return StepWhileWaiting([&] { return server->WaitForStalled(1, std::chrono::milliseconds(0)); },
                            "stalled on the server");
  }

  // As a member of the derived fixture, the server is destroyed before the request service that
  // the base class holds.
  std::unique_ptr<HttpServer> server;
};

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused for as long as
// the test holds it and nobody else can take it meanwhile.
class RefusingPort {
 public:
  RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // Zero initialisation leaves the port at 0, which asks the system to pick a free one;
    // getsockname then reads back which it chose. There is deliberately no listen call, since that
    // would make connections succeed.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length), 0);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

 private:
  int fd_;
  std::uint16_t port_ = 0;
};

TEST_F(WebRequestHttpTest, GetKeepsTheWholeBodyAndTheResponseHead) {
  const std::string body = Pattern(700 * 1024 + 5);  // more than one receive buffer
  server->ServeBody("/data.bin", body, "application/x-test");
  auto request = SendGet("/data.bin");
  // Nothing can be complete yet, as no frame has run since Send.
  EXPECT_FALSE(request->IsDone());
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->Outcome(), WebOutcome::Success) << request->Error();
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), body);
  EXPECT_EQ(request->ContentLength(), body.size());
  EXPECT_EQ(request->DownloadedBytes(), body.size());
  EXPECT_EQ(request->DownloadProgress(), 1.0f);
  // Header names are looked up without regard to case, and a header that did not come yields
  // nullopt instead of an empty string.
  EXPECT_EQ(request->ResponseHeader("CONTENT-type"), "application/x-test");
  EXPECT_EQ(request->ResponseHeader("content-length"), std::to_string(body.size()));
  EXPECT_EQ(request->ResponseHeader("x-absent"), std::nullopt);
}

TEST_F(WebRequestHttpTest, TellsTheOutcomeKindsApart) {
  server->ServeBody("/body", Pattern(4096));
  // Declared outside the loop so the port stays bound until the refused case has run.
  RefusingPort refusing;
  struct Case {
    std::string label;
    std::string url;
    std::optional<HttpFault> fault;
    WebOutcome outcome;
    long status;
    std::string errorPart;
  };
  // A protocol error is a response with a failing status; a connection error is a transfer that
  // broke or never began. The status survives a later break: the reset comes 100 bytes into the
  // body, after the head, so that case still reports 200, while the refused one reports 0.
  const std::vector<Case> cases = {
      {"unknown path", server->Url("/missing"), std::nullopt, WebOutcome::ProtocolError, 404, "404"},
      {"server error", server->Url("/body"), HttpFault::ErrorStatus(500), WebOutcome::ProtocolError, 500,
       "500"},
      {"reset mid-body", server->Url("/body"), HttpFault::ResetAfterBytes(100), WebOutcome::ConnectionError,
       200, ""},
      {"refused", refusing.Url(), std::nullopt, WebOutcome::ConnectionError, 0, "127.0.0.1"},
      {"not http", "gopher://127.0.0.1/x", std::nullopt, WebOutcome::ConnectionError, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The fault is added right before the request that should meet it, so it does not hit another
    // case using the same path.
    if (c.fault) server->AddFault("/body", *c.fault);
    auto request = WebRequest::Get(c.url)->Send();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->Outcome(), c.outcome) << request->Error();
    EXPECT_EQ(request->ResponseCode(), c.status);
    EXPECT_FALSE(request->Error().empty());
    // An empty errorPart is found in any text, so for those cases the check above, that there is
    // some error text, is the one that counts.
    EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
    EXPECT_TRUE(Logged(base::LogLevel::Warning, c.url));
  }
}

TEST_F(WebRequestHttpTest, TimesOutWhenTheServerStalls) {
  const std::string body = Pattern(10000);
  server->ServeBody("/slow", body);
  struct Case {
    std::string label;
    HttpFault fault;
    std::vector<std::string> events;
    std::string received;
  };
  // The events show how far the response got. Without a head there is no headers event at all;
  // with a stall after 1000 of 10000 bytes, the handler has the announced length and those 1000
  // bytes before it is told of the failure.
  const std::vector<Case> cases = {
      {"before the head", HttpFault::StallBeforeHeaders(), {"complete connection error"}, ""},
      {"inside the body",
       HttpFault::StallAfterBytes(1000),
       {"headers 200 10000", "complete connection error"},
       body.substr(0, 1000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    server->AddFault("/slow", c.fault);
    auto handler = std::make_shared<RecordingHandler>();
    auto request = WebRequest::Get(server->Url("/slow"));
    request->SetTimeout(1);
    request->SetDownloadHandler(handler);
    request->Send();
    // The limit for stepping is longer than the request's own timeout, so it is the request that
    // ends the wait and not this helper.
    ASSERT_TRUE(RunUntilDone(*request, std::chrono::seconds(5)));
    EXPECT_EQ(request->Outcome(), WebOutcome::ConnectionError);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    // A downloader keeps what arrived and resumes from there.
    EXPECT_EQ(handler->events, c.events);
    EXPECT_EQ(handler->data, c.received);
    // Frees the held connection before the next case adds its own stall.
    server->ReleaseStalled();
  }
}

TEST_F(WebRequestHttpTest, ResumesFromARangeWithTheExactBytes) {
  const std::string body = Pattern(50000);
  server->ServeBody("/file.res", body);
  auto handler = std::make_shared<RecordingHandler>();
  // OnData appends, so seeding the handler with the first 1000 bytes lets the final comparison
  // with the whole body show any gap or overlap at the seam.
  handler->data = body.substr(0, 1000);  // what an earlier try left in the ".download" file
  auto request = WebRequest::Get(server->Url("/file.res"));
  request->SetRequestHeader("range", "bytes=1000-");
  request->SetDownloadHandler(handler);
  request->Send();
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->Outcome(), WebOutcome::Success) << request->Error();
  EXPECT_EQ(request->ResponseCode(), 206);
  // The length is that of the range and not of the file: 50000 - 1000 = 49000. A caller that wants
  // the full size has to add the part it already holds.
  EXPECT_EQ(request->ContentLength(), body.size() - 1000);
  EXPECT_EQ(request->DownloadedBytes(), body.size() - 1000);
  EXPECT_EQ(handler->events, (std::vector<std::string>{"headers 206 49000", "complete success"}));
  // Comparing inside EXPECT_TRUE keeps a failure from printing both 50000-byte strings.
  EXPECT_TRUE(handler->data == body) << "the resumed bytes do not continue the held ones";
  ASSERT_TRUE(server->Requests().WaitFor(1, kServerWait));
  // Checks the server's side too: the range header was sent although its name was given in lower
  // case.
  EXPECT_EQ(server->Requests().Records().back().rangeStart, 1000u);
}

TEST_F(WebRequestHttpTest, HandlersGetOnlyBodiesOfSuccessfulResponses) {
  server->ServeBody("/page", "hello");
  server->AddFault("/page", HttpFault::ErrorStatus(404));
  auto failed = std::make_shared<RecordingHandler>();
  auto request = SendGet("/page", failed);
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->Outcome(), WebOutcome::ProtocolError);
  // The error page must not reach the handler, or a downloader would write it into its file. The
  // handler still gets the head and the completion, and the page stays in the request's body.
  EXPECT_EQ(failed->dataCalls, 0u);
  EXPECT_FALSE(request->Body().empty()) << "the error page is kept for the caller";
  ASSERT_EQ(failed->events.size(), 2u);
  // Only the start is compared, because the length that follows belongs to the server's error
  // page. A rfind from position 0 that returns 0 is a prefix test.
  EXPECT_EQ(failed->events[0].rfind("headers 404 ", 0), 0u) << failed->events[0];
  EXPECT_EQ(failed->events[1], "complete protocol error");

  // Without a Content-Length the size is unknown, not zero: ContentLength is nullopt and the
  // handler records "none". The transfer still counts as a success.
  server->AddFault("/page", HttpFault::MissingContentLength());
  auto unannounced = std::make_shared<RecordingHandler>();
  request = SendGet("/page", unannounced);
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->Outcome(), WebOutcome::Success) << request->Error();
  EXPECT_EQ(request->ContentLength(), std::nullopt);
  EXPECT_EQ(unannounced->events, (std::vector<std::string>{"headers 200 none", "complete success"}));
  EXPECT_EQ(unannounced->data, "hello");
  EXPECT_TRUE(request->Body().empty());
}

// From a socket and from a file alike: the handler's failure ends the request, whatever bytes remain.
TEST_F(WebRequestHttpTest, AHandlerThatFailsStopsTheTransfer) {
  const std::string body = Pattern(4 * 1024 * 1024);
  server->ServeBody("/big", body);
  TempDir dir;
  const std::string fileUri = "file://" + dir.Write("big.bin", body).string();
  struct Case {
    std::string label;
    std::string url;
    bool refuse;
    bool throwOnHeaders;
  };
  const std::vector<Case> cases = {
      {"http, refused data", server->Url("/big"), true, false},
      {"http, throwing head", server->Url("/big"), false, true},
      {"file, refused data", fileUri, true, false},
      {"file, throwing head", fileUri, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto handler = std::make_shared<RecordingHandler>();
    // A threshold of 1 makes the handler refuse its first piece, after recording it. That is why
    // the refused cases expect exactly one data call and the throwing ones none.
    if (c.refuse) handler->refuseAt = 1;
    handler->throwOnHeaders = c.throwOnHeaders;
    auto request = WebRequest::Get(c.url);
    request->SetDownloadHandler(handler);
    request->Send();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->Outcome(), WebOutcome::DataProcessingError);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(handler->dataCalls, c.refuse ? 1u : 0u);
    // The handler is told of the end even when the failure was its own, including after an
    // exception from its headers callback.
    EXPECT_EQ(handler->events.back(), "complete data-processing error");
  }
}

// What a handler is handed and when, from a socket and from a file alike.
class HandlerPiecesTest : public WebRequestHttpTest {
 protected:
  // Downloads `body` over http and from a file, and hands each handler, which got all of it, to `check`.
  template <class Check>
  void DownloadFromEach(const std::string& body, Check check, std::int64_t fullFrames = 0) {
    server->ServeBody("/body", body);
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"http", server->Url("/body")}, {"file", "file://" + dir.Write("body.bin", body).string()}};
    for (const auto& [label, url] : sources) {
      SCOPED_TRACE(label);
      auto handler = std::make_shared<RecordingHandler>();
      handler->fullFrames = fullFrames;
      auto request = WebRequest::Get(url);
      request->SetDownloadHandler(handler);
      request->Send();
      ASSERT_TRUE(RunUntilDone(*request));
      EXPECT_EQ(request->Outcome(), WebOutcome::Success) << request->Error();
      EXPECT_EQ(handler->data, body);
      check(handler->pieces);
    }
  }
  TempDir dir;
};

// A short piece is allowed just where a frame or the body ends. If all 6 * kPiece + 17 bytes came
// in one frame, that would be six full pieces and one of 17 bytes; spread over several frames,
// each frame may end with a short one.
TEST_F(HandlerPiecesTest, PiecesAreWholeSaveWhereAFrameOrTheBodyEnds) {
  constexpr std::size_t kPiece = platform::DownloadHandler::kPieceBytes;
  DownloadFromEach(Pattern(6 * kPiece + 17), [&](const std::vector<RecordingHandler::Piece>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_LE(pieces[i].size, kPiece) << "piece " << i;
      // A piece is the last of its frame when nothing follows it or the next one carries another
      // frame number.
      const bool lastOfItsFrame = i + 1 == pieces.size() || pieces[i + 1].frame != pieces[i].frame;
      if (!lastOfItsFrame) {
        EXPECT_EQ(pieces[i].size, kPiece) << "piece " << i;
      }
    }
  });
}

// Bounds the work done in one frame. The body is a little over three shares, so it cannot arrive
// in a single frame without breaking the limit.
TEST_F(HandlerPiecesTest, NoFrameTakesMoreThanOnePumpsShare) {
  constexpr std::size_t kPerPump = platform::WebRequestService::kBodyBytesPerPump;
  // One curl write may come on top of the share before the transfer pauses.
  constexpr std::size_t kLargestOvershoot = platform::DownloadHandler::kPieceBytes;
  DownloadFromEach(Pattern(3 * kPerPump + 5), [&](const std::vector<RecordingHandler::Piece>& pieces) {
    std::map<std::int64_t, std::size_t> bytesPerFrame;
    // Pieces of one frame carry the same frame number, so adding them up by that number gives the
    // bytes the frame took.
    for (const RecordingHandler::Piece& piece : pieces) bytesPerFrame[piece.frame] += piece.size;
    for (const auto& [frame, bytes] : bytesPerFrame) EXPECT_LE(bytes, kPerPump + kLargestOvershoot) << frame;
  });
}

// The handler counts as full from its first piece on for five frames. If that piece comes in frame
// 10, it is full through frame 14, and more data may come in frame 15 at the earliest.
TEST_F(HandlerPiecesTest, AFullHandlerIsHandedNothingUntilItHasRoomAgain) {
  constexpr std::int64_t kFullFrames = 5;
  DownloadFromEach(
      Pattern(4 * platform::DownloadHandler::kPieceBytes),
      [&](const std::vector<RecordingHandler::Piece>& pieces) {
        // With a single piece the loop below would prove nothing, and with none front() would be
        // invalid.
        ASSERT_GE(pieces.size(), 2u);
        // The rest of the frame's bytes may still come with the first piece.
        const std::int64_t first = pieces.front().frame;
        for (const RecordingHandler::Piece& piece : pieces) {
          EXPECT_TRUE(piece.frame == first || piece.frame >= first + kFullFrames) << piece.frame;
        }
      },
      kFullFrames);
}

// An ended request leaves its receive buffer to the next one, so a stream of small downloads maps no new
// memory on the frame thread, and each body is only its own bytes.
TEST_F(HandlerPiecesTest, EndedRequestsLeaveTheirPieceBufferToTheNextOne) {
  // The bodies shrink from 1000 to 900 to 800 bytes and change letter, so bytes left over from a
  // longer earlier download would show up in the comparison.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::string path = "/small" + std::to_string(i);
    const std::string body(1000 - i * 100, static_cast<char>('a' + i));
    server->ServeBody(path, body);
    auto handler = std::make_shared<RecordingHandler>();
    auto request = SendGet(path, handler);
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(handler->data, body);
    // The count stays at 1 after every download. If each request took a new buffer and left it
    // behind, it would reach 3.
    EXPECT_EQ(service->KeptPieces(), 1u);
  }
}

TEST_F(WebRequestHttpTest, AbortEndsARunningRequestInTheNextFrame) {
  server->ServeBody("/held", Pattern(10000));
  server->AddFault("/held", HttpFault::StallAfterBytes(100));
  auto handler = std::make_shared<RecordingHandler>();
  auto request = SendGet("/held", handler);
  ASSERT_TRUE(StepUntilStalled());
  // The server may have stalled before the client has read what was sent, so frames go on until
  // all 100 bytes have reached the handler.
  ASSERT_TRUE(StepUntil([&] { return handler->data.size() == 100; }));
  EXPECT_EQ(request->DownloadedBytes(), 100u);
  // 100 of the 10000 announced bytes have arrived, which is 0.01.
  EXPECT_FLOAT_EQ(request->DownloadProgress(), 0.01f);
  EXPECT_FLOAT_EQ(request->Progress(), 0.01f);
  // Abort does not end the request on the spot: IsDone stays false until the next frame, where the
  // handler is told as well.
  request->Abort();
  EXPECT_FALSE(request->IsDone());
  Step();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Outcome(), WebOutcome::Aborted);
  EXPECT_EQ(handler->events, (std::vector<std::string>{"headers 200 10000", "complete aborted"}));
  // Aborting an ended request changes nothing and raises no second event.
  request->Abort();
  EXPECT_EQ(request->Outcome(), WebOutcome::Aborted);
}

TEST_F(WebRequestHttpTest, AbortBeforeSendingNeverContactsTheServer) {
  server->ServeBody("/x", "x");
  auto request = WebRequest::Get(server->Url("/x"));
  // A request that was never sent also ends through a frame, so IsDone is checked after a Step.
  request->Abort();
  Step();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Outcome(), WebOutcome::Aborted);
  // An aborted request cannot be revived. The late Send is logged as an error, and the three
  // frames give a wrongly started transfer time to show up in the server's records.
  request->Send();
  Step(3);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "already sent or ended"));
  EXPECT_TRUE(server->Requests().Records().empty());
}

TEST_F(WebRequestHttpTest, DisposeIsSafeWhileRunningFromAHandlerAndAfterTheEnd) {
  server->ServeBody("/held", Pattern(10000));
  server->AddFault("/held", HttpFault::StallBeforeHeaders());
  auto outside = std::make_shared<RecordingHandler>();
  auto running = SendGet("/held", outside);
  ASSERT_TRUE(StepUntilStalled());
  Step();
  running->Dispose();
  // Once the test drops its own pointer, the weak one expires only if the request has let go of
  // its share too, and that has to happen in Dispose, before another frame runs.
  std::weak_ptr<RecordingHandler> released = outside;
  outside.reset();
  EXPECT_TRUE(released.expired()) << "Dispose must let go of the handler";
  ASSERT_TRUE(RunUntilDone(*running));
  EXPECT_EQ(running->Outcome(), WebOutcome::Aborted);

  // From inside the handler's own callback, while curl is in the middle of that transfer.
  server->ServeBody("/big", Pattern(2 * 1024 * 1024));
  auto inside = std::make_shared<RecordingHandler>();
  std::shared_ptr<WebRequest> self = SendGet("/big", inside);
  // The callback can be set after sending because no data is delivered until a frame runs. It
  // captures self by reference, so self must outlive the transfer.
  inside->duringData = [&] { self->Dispose(); };
  ASSERT_TRUE(RunUntilDone(*self));
  EXPECT_EQ(self->Outcome(), WebOutcome::Aborted);
  EXPECT_EQ(inside->dataCalls, 1u);
  // The head was recorded before the dispose, and nothing after it: a disposed request lets go of
  // its handler, so there is no completion event.
  EXPECT_EQ(inside->events, (std::vector<std::string>{"headers 200 2097152"}));

  server->ServeBody("/small", "kept");
  auto done = SendGet("/small");
  ASSERT_TRUE(RunUntilDone(*done));
  // Disposing a finished request, even twice, leaves its outcome and its body readable.
  done->Dispose();
  done->Dispose();
  EXPECT_EQ(done->Outcome(), WebOutcome::Success);
  EXPECT_EQ(done->Text(), "kept");
}

TEST_F(WebRequestHttpTest, PostsTheFormPartsAsTheServerReceivesThem) {
  // The lock guards these fields between the server's handler, which fills them, and the test,
  // which reads them.
  struct Seen {
    std::mutex mutex;
    std::vector<servers::MultipartPart> parts;
    std::optional<std::string> expect;
    std::optional<std::string> custom;
  } seen;
  server->Handle("POST", "/upload", [&](const servers::HttpRequest& request) {
    std::lock_guard lock(seen.mutex);
    seen.parts = request.form.Parts();
    if (auto value = request.headers.Find("Expect")) seen.expect = std::string(*value);
    if (auto value = request.headers.Find("X-Client")) seen.custom = std::string(*value);
    return servers::HttpResponse{200, {}, "%7B%7D"};
  });
  const std::string json = R"({"uid":7,"name":"雪"})";
  const std::string blob = Pattern(2 * 1024 * 1024);  // large enough that curl would ask to continue
  WebForm form;
  form.Add("data", base::ToBytes(json), "application/json;charset=utf-8");
  form.Add("blob", base::ToBytes(blob), "application/octet-stream", "blob.bin");
  auto request = WebRequest::Post(server->Url("/upload"), std::move(form));
  request->SetRequestHeader("X-Client", "keel");
  request->SetTimeout(10);
  request->Send();
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->Outcome(), WebOutcome::Success) << request->Error();
  // The body comes back as sent, with its percent escapes left undecoded.
  EXPECT_EQ(request->Text(), "%7B%7D");

  std::lock_guard lock(seen.mutex);
  ASSERT_EQ(seen.parts.size(), 2u);
  EXPECT_EQ(seen.parts[0].name, "data");
  EXPECT_EQ(seen.parts[0].contentType, "application/json;charset=utf-8");
  EXPECT_EQ(seen.parts[0].data, json);
  // A part added without a file name arrives with an empty one, which tells a plain field from a
  // file.
  EXPECT_EQ(seen.parts[0].fileName, "");
  EXPECT_EQ(seen.parts[1].name, "blob");
  EXPECT_EQ(seen.parts[1].fileName, "blob.bin");
  EXPECT_TRUE(seen.parts[1].data == blob);
  // For a body this large curl would add "Expect: 100-continue" and wait for the server's answer;
  // the request must leave that header out.
  EXPECT_EQ(seen.expect, std::nullopt);
  EXPECT_EQ(seen.custom, "keel");
}

TEST_F(WebRequestHttpTest, RefusesConfigurationThatCannotBeSent) {
  server->ServeBody("/x", "x");
  auto request = WebRequest::Get(server->Url("/x"));
  EXPECT_FALSE(request->SetRequestHeader("Bad Name", "v"));
  // A line break in a value would end the header and let the rest pass as another one, so the
  // value is refused as a whole.
  EXPECT_FALSE(request->SetRequestHeader("X-Split", "a\r\nInjected: yes"));
  EXPECT_TRUE(request->SetRequestHeader("range", "bytes=0-"));
  request->Send();
  // Once sent, the setters return false and the earlier values hold. The server seeing a range
  // from 0, not 5, shows that the refused header had no effect.
  EXPECT_FALSE(request->SetRequestHeader("range", "bytes=5-"));
  EXPECT_FALSE(request->SetTimeout(3));
  EXPECT_FALSE(request->SetDownloadHandler(std::make_shared<RecordingHandler>()));
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->Outcome(), WebOutcome::Success);
  ASSERT_TRUE(server->Requests().WaitFor(1, kServerWait));
  EXPECT_EQ(server->Requests().Records().back().rangeStart, 0u);
}

TEST_F(WebRequestHttpTest, StoppingTheServiceAbortsWhatItDrives) {
  server->ServeBody("/held", "x");
  server->AddFault("/held", HttpFault::StallBeforeHeaders());
  auto handler = std::make_shared<RecordingHandler>();
  auto request = SendGet("/held", handler);
  ASSERT_TRUE(StepUntilStalled());
  Step();
  // Destroys the service while a request is still running. The request must end as aborted and not
  // wait for a service that is gone.
  service.reset();
  EXPECT_EQ(platform::WebRequestService::Current(), nullptr);
  Step();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Outcome(), WebOutcome::Aborted);
  // The stall came before the head, so completion is the one event the handler sees.
  EXPECT_EQ(handler->events, (std::vector<std::string>{"complete aborted"}));

  // With no current service, Send still returns a request, and it fails as a connection error
  // after a frame, so callers handle this like any other failure.
  auto orphan = WebRequest::Get(server->Url("/held"))->Send();
  Step();
  EXPECT_TRUE(orphan->IsDone());
  EXPECT_EQ(orphan->Outcome(), WebOutcome::ConnectionError);
}

}  // namespace
}  // namespace keel::test
