/*
 * Starts an HttpServer on a loopback port, talks to it through raw sockets and checks both ends of
 * the exchange: the bytes the client got and the record the server logged. One fixture serves
 * files and in-memory bodies, a second adds faults that are queued per path and used up by
 * requests, and a third captures the parts of uploaded forms. The log grows for as long as a
 * server lives, so a test that reads records must count the requests made before. A client can
 * have its answer before the record is written, which is why records are read through a helper
 * that waits.
 */
#include "servers/http/HttpServer.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <mutex>

#include "RawClient.h"
#include "TempDir.h"

namespace {

using namespace std::string_literals;
using servers::HttpEnding;
using servers::HttpFault;
using servers::HttpRequest;
using servers::HttpResponse;
using servers::HttpServer;
using servers::HttpServerOptions;
using servers::RequestRecord;
using testsupport::Fetch;
using testsupport::kSocketWait;
using testsupport::RawClient;
using testsupport::RawResponse;
using testsupport::RequestText;
using TempFolder = keel::test::TempDir;

// Each digit equals its own offset, so a body that starts at the wrong place shows it: a range
// from 4 must begin with '4'.
constexpr std::string_view kTen = "0123456789";

std::string Pattern(size_t size) {
  std::string out(size, '\0');
  // i * 131 alone would repeat every 256 bytes, and a block sent from an offset wrong by 256 would
  // still match. Adding i / 7 breaks that repeat. For i = 7 the sum is 917 + 1 = 918, which leaves
  // 150 in the low byte.
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
  return out;
}

std::unique_ptr<HttpServer> StartServer(HttpServerOptions options = {}) {
  auto started = HttpServer::Start(std::move(options));
  // EXPECT does not end the test, so a failed start returns null and callers must assert on the
  // pointer before they use it.
  EXPECT_TRUE(started.Ok()) << started.Error();
  return started.Ok() ? std::move(started).Value() : nullptr;
}

// The last record once the server logged `count`, so a test never reads the log before the server wrote it.
RequestRecord NthRecord(HttpServer& server, size_t count) {
  EXPECT_TRUE(server.Requests().WaitFor(count, kSocketWait));
  auto records = server.Requests().Records();
  // `count` starts at 1, so record 1 is records[0]. After a timeout the caller gets an empty
  // record, and its comparisons fail instead of reading past the end.
  return records.size() >= count ? records[count - 1] : RequestRecord{};
}

std::string HeaderOr(const RawResponse& response, std::string_view name,
                     std::string_view fallback = "<none>") {
  // The fallback lets a case table demand that a field is absent, which an empty string could not
  // tell from an empty field.
  return std::string(response.headers.Find(name).value_or(fallback));
}

// A root folder with files, a link that leads out of it, and an in-memory body.
class HttpServerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("root/data/ten.bin", kTen);
    folder.Write("root/empty.bin", "");
    folder.Write("root/sub/dir/file.txt", "nested");
    folder.Write("root/big.bin", big);
    folder.Write("outside/secret.txt", "secret");
    // The link itself lies inside the root but its target does not, so the 403 expected for /link
    // depends on where a path ends up, not on how it is spelled.
    std::filesystem::create_symlink(folder.Path() / "outside/secret.txt", folder.Path() / "root/link");
    HttpServerOptions options;
    options.root = folder.Path() / "root";
    server = StartServer(options);
    ASSERT_TRUE(server);
    // Registered with a double slash but requested as /mem/blob: registration reduces repeated
    // slashes just as requests do.
    server->ServeBody("/mem//blob", "abcdef", "text/x-test");
  }

  TempFolder folder;
  std::string big = Pattern(3 * 1024 * 1024 + 17);
  // Declared after `folder`, so it is destroyed first and the server is gone before its root
  // folder is.
  std::unique_ptr<HttpServer> server;
};

// Repeated slashes collapse, escapes are decoded and the query is cut off before the lookup. A
// `..` segment gives 403 even where the path would stay inside the root, as in
// /data/../data/ten.bin, and also when its dots or the slash after it are escaped. A folder is
// answered like a missing file, with 404.
TEST_F(HttpServerFiles, ServesFilesAndBodiesWithRangesAndRefusesEscapes) {
  struct Case {
    std::string target;
    std::string headers;
    int status;
    std::string contentRange;  // "<none>" when absent
    std::string body;          // checked for 200 and 206 only
  };
  const std::string whole(kTen);
  const std::vector<Case> cases = {
      {"/data/ten.bin", "", 200, "<none>", whole},
      {"//data///ten.bin", "", 200, "<none>", whole},
      {"/data/%74en.bin", "", 200, "<none>", whole},
      {"/sub/dir/file.txt?version=3", "", 200, "<none>", "nested"},
      {"/data/ten.bin", "Range: bytes=4-\r\n", 206, "bytes 4-9/10", "456789"},
      {"/data/ten.bin", "rAnGe: bytes=0-\r\n", 206, "bytes 0-9/10", whole},
      {"/data/ten.bin", "Range: bytes=9-\r\n", 206, "bytes 9-9/10", "9"},
      {"/data/ten.bin", "Range: bytes=2-4\r\n", 206, "bytes 2-4/10", "234"},
      {"/data/ten.bin", "Range: bytes=3-99\r\n", 206, "bytes 3-9/10", "3456789"},
      {"/data/ten.bin", "Range: bytes=10-\r\n", 416, "bytes */10", ""},
      {"/data/ten.bin", "Range: bytes=11-\r\n", 416, "bytes */10", ""},
      {"/data/ten.bin", "Range: bytes=-3\r\n", 200, "<none>", whole},
      {"/data/ten.bin", "Range: bytes=1-2,5-\r\n", 200, "<none>", whole},
      {"/empty.bin", "", 200, "<none>", ""},
      {"/empty.bin", "Range: bytes=0-\r\n", 416, "bytes */0", ""},
      {"/big.bin", "", 200, "<none>", big},
      {"/big.bin", "Range: bytes=1048577-\r\n", 206, "bytes 1048577-3145744/3145745", big.substr(1048577)},
      {"/mem/blob", "", 200, "<none>", "abcdef"},
      {"//mem/blob", "Range: bytes=2-\r\n", 206, "bytes 2-5/6", "cdef"},
      {"/mem/blob", "Range: bytes=6-\r\n", 416, "bytes */6", ""},
      {"/data/../data/ten.bin", "", 403, "<none>", ""},
      {"/%2e%2e/outside/secret.txt", "", 403, "<none>", ""},
      {"/..%2foutside/secret.txt", "", 403, "<none>", ""},
      {"/link", "", 403, "<none>", ""},
      {"/missing.bin", "", 404, "<none>", ""},
      {"/sub/dir", "", 404, "<none>", ""},
      {"/sub/dir/", "", 404, "<none>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " " + c.headers);
    std::optional<RawResponse> response = Fetch(server->Port(), c.target, c.headers);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(HeaderOr(*response, "Content-Range"), c.contentRange);
    EXPECT_EQ(HeaderOr(*response, "Content-Length"), std::to_string(response->body.size()));
    if (c.status == 200 || c.status == 206) {
      // Compared through EXPECT_TRUE so that a mismatch does not print a body of 3 MiB.
      EXPECT_TRUE(response->body == c.body);
    }
  }
  EXPECT_EQ(HeaderOr(*Fetch(server->Port(), "/mem/blob"), "Content-Type"), "text/x-test");
}

TEST_F(HttpServerFiles, LogsEveryRequestWithItsPathRangeStatusAndBytes) {
  // %65 is 'e', so `path` must come out as /data/ten.bin, while `rawPath` keeps the slashes and
  // the escape and loses just the query.
  ASSERT_TRUE(Fetch(server->Port(), "//data//t%65n.bin?v=1", "Range: bytes=4-\r\n"));
  ASSERT_TRUE(Fetch(server->Port(), "/missing"));
  RequestRecord ranged = NthRecord(*server, 1);
  EXPECT_EQ(ranged.method, "GET");
  EXPECT_EQ(ranged.path, "/data/ten.bin");
  EXPECT_EQ(ranged.rawPath, "//data//t%65n.bin");
  EXPECT_EQ(ranged.range, "bytes=4-");
  EXPECT_EQ(ranged.rangeStart, 4u);
  EXPECT_EQ(ranged.status, 206);
  EXPECT_EQ(ranged.bodyBytesSent, 6u);
  EXPECT_EQ(ranged.ending, HttpEnding::Complete);
  RequestRecord missing = NthRecord(*server, 2);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.range, std::nullopt);
  EXPECT_EQ(missing.rangeStart, std::nullopt);
  // Bodies of error answers count too: 6 bytes of the range plus the 14 of "404 Not Found\n" make
  // 20.
  EXPECT_EQ(server->BodyBytesSent(), 6u + "404 Not Found\n"s.size());
}

TEST(HttpServer, RecordsHowAnUnfinishedResponseEnded) {
  // Large enough that the socket buffers of both sides cannot take it whole.
  const std::string huge(48 * 1024 * 1024, 'h');
  struct Case {
    std::string name;
    bool clientCloses;  // otherwise the client just stops reading
    HttpEnding ending;
  };
  const std::vector<Case> cases = {{"client closes", true, HttpEnding::ClientClosed},
                                   {"client stops reading", false, HttpEnding::TimedOut}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpServerOptions options;
    // Short, because the client that stops reading without closing is given up on only after this
    // time.
    options.idleTimeout = std::chrono::milliseconds(200);
    std::unique_ptr<HttpServer> impatient = StartServer(options);
    ASSERT_TRUE(impatient);
    impatient->ServeBody("/huge", huge);
    RawClient client(impatient->Port());
    ASSERT_TRUE(client.Send(RequestText("GET", "/huge")));
    // Once the headers are here the response has begun, so closing now cuts off its body and not
    // the request.
    ASSERT_TRUE(client.ReadUntil([](std::string_view got) { return got.find("\r\n\r\n") != got.npos; }));
    if (c.clientCloses) client.Close();
    // `client` must stay alive until the record is read: its going out of scope earlier could turn
    // the case that expects TimedOut into a closed connection.
    RequestRecord record = NthRecord(*impatient, 1);
    EXPECT_EQ(record.ending, c.ending) << servers::HttpEndingName(record.ending);
    EXPECT_LT(record.bodyBytesSent, huge.size());
  }
}

class HttpServerFaults : public HttpServerFiles {
 protected:
  // The whole exchange of one GET, for faults whose effect shows only in raw bytes.
  RawClient Exchange(std::string_view target, std::string_view headers = "") {
    RawClient client(server->Port());
    EXPECT_TRUE(client.Send(RequestText("GET", target, headers)));
    // A reset counts as an end here as well, so this succeeds for the reset faults; WasReset on
    // the returned client tells the two apart.
    EXPECT_TRUE(client.ReadToEnd());
    return client;
  }
};

TEST_F(HttpServerFaults, EachFaultPlaysOnceThenThePathAnswersNormally) {
  struct Case {
    std::string name;
    std::string path;
    HttpFault fault;
    std::string range;  // Range field value, or empty
    int status;
    // What the client must receive, and by its size also the number of body bytes the server must
    // log.
    std::string body;
    std::string contentLength;  // "<none>" when the field must be missing
    std::string contentRange;
    HttpEnding ending;
    bool reset = false;
    std::chrono::milliseconds atLeast{0};
  };
  // WrongBody flips the bits of the last byte and leaves the rest: '9' is 0x39 and becomes 0xC6.
  // The length stays right, so comparing sizes would not reveal it.
  std::string invertedTen = std::string(kTen.substr(0, 9)) + static_cast<char>(~'9');
  // WrongOffset replaces the start that was asked for: with 2, a request for bytes=5- gets the 8
  // bytes from 2 on and a Content-Range that admits it. ShortContentLength sends as little as it
  // declares: 10 - 3 = 7 bytes, and for bytes=4- it is 6 - 2 = 4 while Content-Range still says
  // 4-9. ResetAfterBytes declares the full length, 10, and breaks off after 4. A replaced body
  // still honours the range, so "abcdef" from 2 gives "cdef".
  const std::vector<Case> cases = {
      {"error 500", "/data/ten.bin", HttpFault::ErrorStatus(500), "", 500, "500 Internal Server Error\n",
       "26", "<none>", HttpEnding::Complete},
      {"error 404 on a file that exists", "/data/ten.bin", HttpFault::ErrorStatus(404), "", 404,
       "404 Not Found\n", "14", "<none>", HttpEnding::Complete},
      {"ignore range", "/data/ten.bin", HttpFault::IgnoreRange(), "bytes=4-", 200, std::string(kTen), "10",
       "<none>", HttpEnding::Complete},
      {"wrong offset", "/data/ten.bin", HttpFault::WrongOffset(2), "bytes=5-", 206, "23456789", "8",
       "bytes 2-9/10", HttpEnding::Complete},
      {"wrong offset without range", "/mem/blob", HttpFault::WrongOffset(1), "", 206, "bcdef", "5",
       "bytes 1-5/6", HttpEnding::Complete},
      {"short content length", "/data/ten.bin", HttpFault::ShortContentLength(3), "", 200, "0123456", "7",
       "<none>", HttpEnding::Complete},
      {"short content length of a range", "/data/ten.bin", HttpFault::ShortContentLength(2), "bytes=4-", 206,
       "4567", "4", "bytes 4-9/10", HttpEnding::Complete},
      {"missing content length", "/data/ten.bin", HttpFault::MissingContentLength(), "", 200,
       std::string(kTen), "<none>", "<none>", HttpEnding::Complete},
      {"wrong body of a file", "/data/ten.bin", HttpFault::WrongBody(), "", 200, invertedTen, "10", "<none>",
       HttpEnding::Complete},
      {"wrong body of a range", "/data/ten.bin", HttpFault::WrongBody(), "bytes=8-", 206,
       std::string("8") + static_cast<char>(~'9'), "2", "bytes 8-9/10", HttpEnding::Complete},
      {"wrong body in memory", "/mem/blob", HttpFault::WrongBody(), "", 200,
       std::string("abcde") + static_cast<char>(~'f'), "6", "<none>", HttpEnding::Complete},
      {"reset after 4 bytes", "/data/ten.bin", HttpFault::ResetAfterBytes(4), "", 200, "0123", "10", "<none>",
       HttpEnding::Reset, true},
      {"reset after 0 bytes of a range", "/data/ten.bin", HttpFault::ResetAfterBytes(0), "bytes=3-", 206, "",
       "7", "bytes 3-9/10", HttpEnding::Reset, true},
      {"another body", "/data/ten.bin", HttpFault::Body("version;7;0\n"), "", 200, "version;7;0\n", "12",
       "<none>", HttpEnding::Complete},
      {"another body from a range", "/data/ten.bin", HttpFault::Body("abcdef"), "bytes=2-", 206, "cdef", "4",
       "bytes 2-5/6", HttpEnding::Complete},
      {"pass", "/data/ten.bin", HttpFault::Pass(), "", 200, std::string(kTen), "10", "<none>",
       HttpEnding::Complete},
      {"delay", "/data/ten.bin", HttpFault::Delay(std::chrono::milliseconds(150)), "", 200, std::string(kTen),
       "10", "<none>", HttpEnding::Complete, false, std::chrono::milliseconds(150)},
  };
  // The cases share one server and log two requests each, the faulted one and the normal one after
  // it, so case k finds its faulted request at record 2k - 1.
  size_t logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->AddFault(c.path, c.fault);
    std::string headers = c.range.empty() ? "" : "Range: " + c.range + "\r\n";
    auto started = std::chrono::steady_clock::now();
    RawClient client = Exchange(c.path, headers);
    auto elapsed = std::chrono::steady_clock::now() - started;
    std::optional<RawResponse> response = RawResponse::Parse(client.Received());
    ASSERT_TRUE(response) << client.Received();
    EXPECT_EQ(response->status, c.status);
    EXPECT_TRUE(response->body == c.body) << response->body;
    EXPECT_EQ(HeaderOr(*response, "Content-Length"), c.contentLength);
    EXPECT_EQ(HeaderOr(*response, "Content-Range"), c.contentRange);
    EXPECT_EQ(client.WasReset(), c.reset);
    // Just a lower bound: a slow machine may take longer, but a delay must not be cut short.
    EXPECT_GE(elapsed, c.atLeast);
    RequestRecord record = NthRecord(*server, ++logged);
    EXPECT_EQ(record.status, c.status);
    EXPECT_EQ(record.bodyBytesSent, c.body.size());
    EXPECT_EQ(record.ending, c.ending) << servers::HttpEndingName(record.ending);

    // The same request again: the fault was added for one use, so the path must now answer
    // normally.
    std::optional<RawResponse> after = Fetch(server->Port(), c.path, headers);
    ++logged;
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, c.range.empty() ? 200 : 206);
    EXPECT_EQ(HeaderOr(*after, "Content-Length"), std::to_string(after->body.size()));
  }
}

TEST_F(HttpServerFaults, FaultsCountDownInTheOrderAdded) {
  // The double slash names the same path, so both calls feed one queue: two 503s, then the 404,
  // then normal answers.
  server->AddFault("/data//ten.bin", HttpFault::ErrorStatus(503), 2);
  server->AddFault("/data/ten.bin", HttpFault::ErrorStatus(404));
  std::vector<int> statuses;
  for (int i = 0; i < 5; ++i) statuses.push_back(Fetch(server->Port(), "/data/ten.bin")->status);
  EXPECT_EQ(statuses, (std::vector<int>{503, 503, 404, 200, 200}));

  // Pass takes a place in the queue and answers normally, which puts a fault on a chosen later
  // request: here the second and the fourth.
  server->AddFaults("/data/ten.bin", {HttpFault::Pass(), HttpFault::ErrorStatus(500), HttpFault::Pass(),
                                      HttpFault::ErrorStatus(404)});
  statuses.clear();
  for (int i = 0; i < 5; ++i) statuses.push_back(Fetch(server->Port(), "/data/ten.bin")->status);
  EXPECT_EQ(statuses, (std::vector<int>{200, 500, 200, 404, 200}));

  server->AddFault("/data/ten.bin", HttpFault::ErrorStatus(500), 3);
  // Drops the three queued 500s before any is played.
  server->ClearFaults();
  EXPECT_EQ(Fetch(server->Port(), "/data/ten.bin")->status, 200);
}

TEST_F(HttpServerFaults, StallsHoldTheConnectionUntilReleased) {
  struct Case {
    std::string name;
    HttpFault fault;
    std::string received;  // all the client gets
    // The logged status, which is 0 when the stall came before any headers went out.
    int status;
  };
  const std::vector<Case> cases = {
      {"before headers", HttpFault::StallBeforeHeaders(), "", 0},
      {"after 3 body bytes", HttpFault::StallAfterBytes(3), "012", 200},
  };
  size_t logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->AddFault("/data/ten.bin", c.fault);
    RawClient client(server->Port());
    ASSERT_TRUE(client.Send(RequestText("GET", "/data/ten.bin")));
    // Waits until the server has reached the stall; releasing earlier would find nothing to
    // release and the count of 1 below would fail.
    ASSERT_TRUE(server->WaitForStalled(1, kSocketWait));
    if (c.status != 0) {
      ASSERT_TRUE(
          client.ReadUntil([&](std::string_view got) { return got.ends_with("\r\n\r\n" + c.received); }));
    }
    // Still open although nothing more is coming, which is what sets a stall apart from a response
    // cut short.
    EXPECT_FALSE(client.Ended());
    EXPECT_EQ(server->ReleaseStalled(), 1u);
    ASSERT_TRUE(client.ReadToEnd());
    std::string received = client.Received();
    if (c.status != 0) received = RawResponse::Parse(received)->body;
    EXPECT_EQ(received, c.received);
    RequestRecord record = NthRecord(*server, ++logged);
    EXPECT_EQ(record.status, c.status);
    EXPECT_EQ(record.bodyBytesSent, c.received.size());
    EXPECT_EQ(record.ending, HttpEnding::StalledReleased) << servers::HttpEndingName(record.ending);
  }
  EXPECT_EQ(server->ReleaseStalled(), 0u);
}

TEST_F(HttpServerFaults, StoppingReleasesStallsAndAClientLeavingEndsOne) {
  // Two uses, one for the client that leaves and one for the client that is held.
  server->AddFault("/data/ten.bin", HttpFault::StallAfterBytes(2), 2);
  RawClient leaving(server->Port());
  ASSERT_TRUE(leaving.Send(RequestText("GET", "/data/ten.bin")));
  ASSERT_TRUE(server->WaitForStalled(1, kSocketWait));
  leaving.Close();
  // Waiting for this record also makes sure that the first stall has ended before the second
  // client connects. Nobody released it, so the server noticed the closed connection by itself.
  EXPECT_EQ(NthRecord(*server, 1).ending, HttpEnding::ClientClosed);

  RawClient held(server->Port());
  ASSERT_TRUE(held.Send(RequestText("GET", "/data/ten.bin")));
  ASSERT_TRUE(server->WaitForStalled(1, kSocketWait));
  // Stop has to release the stalled request, or the client's ReadToEnd would wait in vain. The log
  // stays readable afterwards.
  server->Stop();
  EXPECT_TRUE(held.ReadToEnd());
  EXPECT_EQ(NthRecord(*server, 2).ending, HttpEnding::StalledReleased);
}

TEST_F(HttpServerFaults, FaultsApplyToHandlerResponses) {
  server->Handle("GET", "/made", [](const HttpRequest&) { return HttpResponse{200, {}, "generated"}; });
  // Of the 9 bytes in "generated" the client gets the first 5, so the fault acts on a handler's
  // answer as it does on a file.
  server->AddFault("/made", HttpFault::ResetAfterBytes(5));
  RawClient client = Exchange("/made");
  EXPECT_TRUE(client.WasReset());
  EXPECT_EQ(RawResponse::Parse(client.Received())->body, "gener");
}

TEST(HttpServer, HandlersSeeTheWholeRequestAndAnswerAsTheyChoose) {
  std::unique_ptr<HttpServer> server = StartServer();
  ASSERT_TRUE(server);
  server->Handle("POST", "/api//echo", [](const HttpRequest& request) {
    HttpResponse response;
    response.status = 201;
    // Packs what the handler saw into one field for the case table. The query arrives without its
    // '?' and still escaped, and the lookup of x-token also finds X-TOKEN.
    response.headers.Add("X-Seen", request.method + " " + request.path + " " + request.query + " " +
                                       std::string(request.headers.Find("x-token").value_or("?")));
    response.headers.Add("Content-Length", "999");  // the server frames bodies itself
    response.body = "got:" + request.body;
    return response;
  });
  // The return type is spelled out because a lambda that does nothing but throw would be deduced
  // to return void.
  server->Handle("GET", "/throws",
                 [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("boom"); });
  server->ServeBody("/body", "x");

  struct Case {
    std::string request;
    int status;
    std::string seen;
    std::string body;
  };
  // A known path with another method gives 405, also for a body set by ServeBody, while an unknown
  // path gives 404. The second case has no query and no token, which leaves two spaces before the
  // '?'. Without a Content-Length the handler sees an empty body.
  const std::vector<Case> cases = {
      {"POST /api/echo?a=1&b=%20 HTTP/1.1\r\nX-TOKEN: t1\r\nContent-Length: 5\r\nConnection: "
       "close\r\n\r\nhello",
       201, "POST /api/echo a=1&b=%20 t1", "got:hello"},
      {"POST //api/echo HTTP/1.1\r\nConnection: close\r\n\r\n", 201, "POST /api/echo  ?", "got:"},
      {"GET /api/echo HTTP/1.1\r\nConnection: close\r\n\r\n", 405, "<none>", ""},
      {"POST /body HTTP/1.1\r\nConnection: close\r\n\r\n", 405, "<none>", ""},
      {"POST /nothing HTTP/1.1\r\nConnection: close\r\n\r\n", 404, "<none>", ""},
      {"GET /throws HTTP/1.1\r\nConnection: close\r\n\r\n", 500, "<none>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    RawClient client(server->Port());
    ASSERT_TRUE(client.Send(c.request));
    ASSERT_TRUE(client.ReadToEnd());
    std::optional<RawResponse> response = RawResponse::Parse(client.Received());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(HeaderOr(*response, "X-Seen"), c.seen);
    // Holds for the 201 answers too: "got:hello" must declare 9, not the 999 that the handler put
    // in.
    EXPECT_EQ(HeaderOr(*response, "Content-Length"), std::to_string(response->body.size()));
    if (c.status == 201) {
      EXPECT_EQ(response->body, c.body);
    }
  }
}

// Collects the parts that reach the handler and answers them as "name|file|type|data;" lines.
class HttpServerForms : public ::testing::Test {
 protected:
  void SetUp() override {
    server = StartServer();
    ASSERT_TRUE(server);
    server->Handle("POST", "/upload", [this](const HttpRequest& request) {
      std::string summary;
      for (const servers::MultipartPart& part : request.form.Parts()) {
        summary += part.name + "|" + part.fileName + "|" + part.contentType + "|" + part.data + ";";
      }
      // The handler runs while the test's own thread waits for the answer, so `seen` is shared and
      // needs the lock; `summary` is local and does not.
      std::lock_guard lock(mutex);
      seen = request.form.Parts();
      return HttpResponse{200, {}, summary};
    });
  }

  std::mutex mutex;
  std::vector<servers::MultipartPart> seen;
  // Its handler uses `mutex` and `seen` through `this`; declared last, the server is destroyed
  // before them.
  std::unique_ptr<HttpServer> server;
};

TEST_F(HttpServerForms, ParsesTheFormThatCurlSends) {
  TempFolder folder;
  // Bytes that a careless parser would trip over: a line that looks like a delimiter, a NUL and a
  // trailing "--". The s suffix keeps the NUL, where a plain literal would end the string there.
  const std::string binary = "line\r\n--not-the-boundary\r\n\0\xff--"s;
  std::filesystem::path file = folder.Write("part.bin", binary);
  // curl discards the response body and prints the status code alone, which is then all that the
  // pipe carries. The shell sees the file path inside single quotes, so the path must not contain
  // one.
  std::string command = "curl -s -S -o /dev/null -w '%{http_code}' -F 'title=hello world' -F 'blob=@" +
                        file.string() + ";type=application/x-keel' " + server->Url("/upload");
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char status[16] = {};
  size_t got = std::fread(status, 1, sizeof(status) - 1, pipe);
  // pclose waits for curl to finish, and curl finishes after the answer, so the handler has filled
  // `seen` by then.
  int exit = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << command;
  EXPECT_EQ(std::string(status, got), "200");

  std::lock_guard lock(mutex);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].name, "title");
  EXPECT_EQ(seen[0].data, "hello world");
  EXPECT_EQ(seen[1].name, "blob");
  EXPECT_EQ(seen[1].fileName, "part.bin");
  EXPECT_EQ(seen[1].contentType, "application/x-keel");
  EXPECT_TRUE(seen[1].data == binary);
}

TEST_F(HttpServerForms, RefusesMalformedFormsAndReadsOddButValidOnes) {
  struct Case {
    std::string name;
    std::string contentType;
    std::string body;
    int status;
    std::string summary;
  };
  // Text before the first delimiter is skipped, a part without a type counts as text/plain, header
  // names and the media type match in any case, and the last delimiter needs no line break after
  // it. In the file name, \" stands for a plain quote, giving q"1. A form with no parts is valid
  // and yields an empty summary. A missing boundary, first or closing delimiter, disposition or
  // part name gives 400.
  const std::vector<Case> cases = {
      {"preamble, quoted boundary, part without a type", "multipart/form-data; boundary=\"b q\"",
       "preamble\r\n--b q\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx\r\n--b q--\r\n", 200,
       "a||text/plain|x;"},
      {"empty part and escaped file name", "Multipart/Form-Data;boundary=zz",
       "--zz\r\ncontent-disposition: form-data; name=e; filename=\"q\\\"1\"\r\n\r\n\r\n--zz--", 200,
       "e|q\"1|text/plain|;"},
      {"no parts", "multipart/form-data; boundary=zz", "--zz--\r\n", 200, ""},
      {"no boundary", "multipart/form-data", "--zz\r\n\r\nx\r\n--zz--", 400, ""},
      {"no closing delimiter", "multipart/form-data; boundary=zz",
       "--zz\r\nContent-Disposition: form-data; name=a\r\n\r\ntruncated", 400, ""},
      {"part without a name", "multipart/form-data; boundary=zz",
       "--zz\r\nContent-Disposition: form-data\r\n\r\nx\r\n--zz--", 400, ""},
      {"part without a disposition", "multipart/form-data; boundary=zz",
       "--zz\r\nContent-Type: text/plain\r\n\r\nx\r\n--zz--", 400, ""},
      {"no first delimiter", "multipart/form-data; boundary=zz", "just text", 400, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient client(server->Port());
    ASSERT_TRUE(client.Send("POST /upload HTTP/1.1\r\nContent-Type: " + c.contentType +
                            "\r\nContent-Length: " + std::to_string(c.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + c.body));
    ASSERT_TRUE(client.ReadToEnd());
    std::optional<RawResponse> response = RawResponse::Parse(client.Received());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(response->body, c.summary);
    }
  }
}

TEST(HttpServer, AnswersMalformedAndOversizedRequestsAndCloses) {
  HttpServerOptions options;
  options.maxHeaderBytes = 1024;
  options.maxBodyBytes = 100;
  std::unique_ptr<HttpServer> server = StartServer(options);
  ASSERT_TRUE(server);
  struct Case {
    std::string request;
    int status;
  };
  // The body limit is 100, and the request that declares 101 never sends a byte of it, so 413 has
  // to come from the header alone. The long field passes the limit of 1024 header bytes; in the
  // last case no blank line follows, so 431 must not wait for one. /%zz is no valid escape and %00
  // would put a NUL in the path, both 400. Chunked bodies get 501.
  const std::vector<Case> cases = {
      {"GARBAGE\r\n\r\n", 400},
      {"GET /x HTTP/2.0\r\n\r\n", 400},
      {"GET x HTTP/1.1\r\n\r\n", 400},
      {"GET /%zz HTTP/1.1\r\n\r\n", 400},
      {"GET /a%00b HTTP/1.1\r\n\r\n", 400},
      {"GET /x HTTP/1.1\r\nno colon here\r\n\r\n", 400},
      {"POST /x HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", 400},
      {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 501},
      {"POST /x HTTP/1.1\r\nContent-Length: 101\r\n\r\n", 413},
      {"GET /x HTTP/1.1\r\nX-Long: " + std::string(1100, 'a') + "\r\n\r\n", 431},
      {"GET /x HTTP/1.1\r\nX-Long: " + std::string(1100, 'a'), 431},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.substr(0, 60));
    RawClient client(server->Port());
    ASSERT_TRUE(client.Send(c.request));
    ASSERT_TRUE(client.ReadToEnd());  // no Connection: close was asked for; the server closes anyway
    std::optional<RawResponse> response = RawResponse::Parse(client.Received());
    ASSERT_TRUE(response) << client.Received();
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(HeaderOr(*response, "Connection"), "close");
  }
}

TEST(HttpServer, KeepsConnectionsAliveAndAnswersContinue) {
  std::unique_ptr<HttpServer> server = StartServer();
  ASSERT_TRUE(server);
  server->ServeBody("/a", "first");
  server->Handle("POST", "/b", [](const HttpRequest& request) {
    return HttpResponse{200, {}, request.body};
  });

  RawClient client(server->Port());
  // Two requests in one write: the second must be read from what is left after the first.
  ASSERT_TRUE(client.Send("GET /a HTTP/1.1\r\n\r\nGET /a HTTP/1.1\r\nRange: bytes=1-\r\n\r\n"));
  // "irst" is "first" from byte 1, the end of the second answer, so both answers are complete
  // here.
  ASSERT_TRUE(client.ReadUntil([](std::string_view got) { return got.ends_with("\r\n\r\nirst"); }));
  const std::string got = client.Received();
  // The answers arrive as one stream; the 206 of the ranged request marks where the second begins.
  size_t second = got.find("HTTP/1.1 206");
  ASSERT_NE(second, std::string::npos) << got;
  for (auto [raw, body] :
       {std::pair{got.substr(0, second), "first"}, std::pair{got.substr(second), "irst"}}) {
    std::optional<RawResponse> response = RawResponse::Parse(raw);
    ASSERT_TRUE(response) << raw;
    EXPECT_EQ(response->body, body);
    EXPECT_EQ(HeaderOr(*response, "Connection"), "keep-alive");
  }
  // The client holds back its 4 body bytes until the server sends the interim 100 answer. A server
  // that waited for the body first would leave both sides waiting.
  ASSERT_TRUE(client.Send("POST /b HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n"));
  ASSERT_TRUE(
      client.ReadUntil([](std::string_view got) { return got.ends_with("HTTP/1.1 100 Continue\r\n\r\n"); }));
  ASSERT_TRUE(client.Send("ping"));
  ASSERT_TRUE(client.ReadUntil([](std::string_view got) { return got.ends_with("\r\n\r\nping"); }));
  EXPECT_FALSE(client.Ended());
  // Two GETs and one POST, all on the same connection.
  EXPECT_TRUE(server->Requests().WaitFor(3, kSocketWait));
}

TEST(HttpServer, BoundsIdleConnectionsRequestsAndConnections) {
  // `change` edits default options, so each server below differs from the defaults in one limit. A
  // failed start passes null on to the caller.
  auto start = [](auto change) {
    HttpServerOptions options;
    change(options);
    std::unique_ptr<HttpServer> server = StartServer(options);
    if (server) server->ServeBody("/a", "a");
    return server;
  };

  std::unique_ptr<HttpServer> shortIdle =
      start([](HttpServerOptions& o) { o.idleTimeout = std::chrono::milliseconds(100); });
  ASSERT_TRUE(shortIdle);
  RawClient idle(shortIdle->Port());
  ASSERT_TRUE(idle.Send("GET /a HTTP/1.1\r\n"));  // half a request, then nothing
  // The unfinished request gets no answer at all: the connection just ends after the idle time.
  EXPECT_TRUE(idle.ReadToEnd());
  EXPECT_EQ(idle.Received(), "");

  std::unique_ptr<HttpServer> twoRequests = start([](HttpServerOptions& o) { o.maxRequests = 2; });
  ASSERT_TRUE(twoRequests);
  std::vector<int> statuses;
  // The limit covers the server's whole life, not one connection; the request beyond it is still
  // answered, with 503.
  for (int i = 0; i < 3; ++i) statuses.push_back(Fetch(twoRequests->Port(), "/a")->status);
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 503}));

  std::unique_ptr<HttpServer> oneConnection = start([](HttpServerOptions& o) { o.maxConnections = 1; });
  ASSERT_TRUE(oneConnection);
  RawClient first(oneConnection->Port());
  // No Connection: close, so this connection stays open after its answer and keeps the single
  // place taken. Reading the answer first makes sure the server has accepted it before the next
  // client tries.
  ASSERT_TRUE(first.Send("GET /a HTTP/1.1\r\n\r\n"));
  ASSERT_TRUE(first.ReadUntil([](std::string_view got) { return got.ends_with("\r\n\r\na"); }));
  std::optional<RawResponse> refused = Fetch(oneConnection->Port(), "/a");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 503);
}

TEST(HttpServer, StartFailsForAMissingRootAndReportsItsAddress) {
  TempFolder folder;
  HttpServerOptions options;
  // The folder is never created, so Start must fail, and its message has to name the path.
  options.root = folder.Path() / "absent";
  auto failed = HttpServer::Start(options);
  EXPECT_FALSE(failed.Ok());
  EXPECT_NE(failed.Error().find("absent"), std::string::npos);

  std::unique_ptr<HttpServer> server = StartServer();
  ASSERT_TRUE(server);
  // With default options the server must report the port it really listens on, since the URLs are
  // built from it.
  EXPECT_NE(server->Port(), 0);
  EXPECT_EQ(server->BaseUrl(), "http://127.0.0.1:" + std::to_string(server->Port()));
  EXPECT_EQ(server->Url("/x"), server->BaseUrl() + "/x");
}

}  // namespace
