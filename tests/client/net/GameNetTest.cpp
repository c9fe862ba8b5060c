// The HTTP request client against the game server on 127.0.0.1, frame by frame: the envelope, what each
// server behaviour gives the callback with and without enciphering, the wait indicator's holds, stopping
// requests, and where Init points the client.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "NetFixture.h"
#include "TempDir.h"
#include "client/config/GameConfigLoader.h"
#include "engine/Node.h"
#include "keel/BuildSettings.h"
#include "platform/json/Json.h"

namespace keel::test {
namespace {

using servers::game::GameFault;

constexpr std::int64_t kSeconds = 1766716800;  // 2025-12-26 00:00:00 UTC

// Gives 0 both for text that is not JSON and for an object without a code, so 0 stands for no
// error code. A code that is present must be an integer, because the result is dereferenced.
int CodeOf(const std::string& errorJson) {
  const auto json = platform::Json::Parse(errorJson);
  const platform::Json* code = json ? json->Find("code") : nullptr;
  return code ? static_cast<int>(*code->AsInt64()) : 0;
}

// Gives an empty string when there is no message, so checking that the result is not empty also
// checks that the member is there.
std::string MessageOf(const std::string& errorJson) {
  const auto json = platform::Json::Parse(errorJson);
  const platform::Json* message = json ? json->Find("netErrMsg") : nullptr;
  return message ? message->StringValue() : std::string();
}

class GameNetTest : public NetTest {
 protected:
  // The clock is pinned so that the seconds sent with an enciphered request are known in advance.
  // Enciphering is on by default here, and plain tests turn it off before they send.
  GameNetTest() {
    world().WallClock().SetUnixSeconds(kSeconds);
    GameConst::IsNetEncrypt = true;
  }
  // A fatal failure in SetUp skips the test body, so the tests can use the server without checking
  // it.
  void SetUp() override { ASSERT_TRUE(server); }
};

TEST_F(GameNetTest, EncipheredEnvelopeCarriesTheSecondsThatKeyedTheBody) {
  server->Http().SetEcho("player/echo");
  // The text holds characters that mean something in URLs, forms or Base64, and some that are not
  // ASCII. A step that escapes or decodes once too often or too seldom would change the echo.
  const std::string request = R"({"name":"玩家 1","note":"a+b=c & d/e?"})";

  const std::optional<NetReply> reply = Send("player/echo", request);

  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->isSuccess) << reply->responseJson;
  EXPECT_EQ(reply->responseJson, request);
  EXPECT_EQ(reply->reqId, 7);
  EXPECT_EQ(reply->messageName, "player/echo");
  EXPECT_EQ(reply->reqJson, request);
  const auto records = server->Http().Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].query, "_t=" + std::to_string(kSeconds));
  EXPECT_EQ(records[0].partContentType, "application/json;charset=utf-8");
  EXPECT_EQ(records[0].json, request);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(records[0].problems.empty()) << records[0].problems.front();
}

TEST_F(GameNetTest, PlainEnvelopeSendsTheTextAsItIsAndUnescapesTheReply) {
  GameConst::IsNetEncrypt = false;
  // The reply has both a space and a plus sign, the pair that form decoding can confuse, so each
  // must come back as itself.
  server->Http().SetReply("player/info", R"({"greeting":"hello world","sum":"1+1"})");

  const std::optional<NetReply> reply = Send("player/info", R"({"id":3})");

  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->isSuccess);
  EXPECT_EQ(reply->responseJson, R"({"greeting":"hello world","sum":"1+1"})");
  const auto records = server->Http().Records();
  ASSERT_EQ(records.size(), 1u);
  // A plain request carries no time, neither in the query nor as seconds read by the server.
  EXPECT_EQ(records[0].query, "");
  EXPECT_FALSE(records[0].seconds);
  EXPECT_EQ(records[0].json, R"({"id":3})");
  EXPECT_TRUE(records[0].problems.empty()) << records[0].problems.front();
}

TEST_F(GameNetTest, EnvelopeHasNoExpectOrCookieHeaderEvenForALargeBody) {
  server->Http().SetEcho("player/echo");
  // Some HTTP clients add an Expect header by themselves once a body is large, so a small request
  // would not show it.
  const std::string request = R"({"blob":")" + std::string(4096, 'x') + R"("})";

  const std::optional<NetReply> reply = Send("player/echo", request);

  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->isSuccess);
  const auto records = server->Http().Records();
  ASSERT_EQ(records.size(), 1u);
  for (const std::string& name : records[0].headerNames) {
    // HTTP header names do not depend on case, so the comparison must not either.
    EXPECT_FALSE(servers::EqualsIgnoreCase(name, "Expect")) << name;
    EXPECT_FALSE(servers::EqualsIgnoreCase(name, "Cookie")) << name;
  }
}

TEST_F(GameNetTest, EmptyEncipheredRequestSendsAnEmptyPartAndStillCallsBack) {
  server->Http().SetReply("player/ping", R"({"ok":1})");

  const std::optional<NetReply> reply = Send("player/ping", "");

  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->isSuccess);
  EXPECT_EQ(reply->responseJson, R"({"ok":1})");
  const auto records = server->Http().Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].json, "");
  EXPECT_TRUE(records[0].problems.empty());
}

struct ServerCase {
  const char* name;
  GameFault fault;
  bool encrypted;
  bool isSuccess;
  // A case with code 0 compares the whole reply with text; any other code is looked up in the
  // error JSON.
  int code;  // 0: success, the reply text is `text`
  // Empty in an error case means that the exact message is not fixed, only that there has to be
  // one.
  const char* text;
};

void PrintTo(const ServerCase& c, std::ostream* os) {
  *os << c.name;
}

class ServerBehaviourTest : public GameNetTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(ServerBehaviourTest, CallbackGetsWhatTheServerDid) {
  const ServerCase& c = ServerBehaviourTest::GetParam();
  GameConst::IsNetEncrypt = c.encrypted;
  // The delay given to the fault below is 1500 ms, longer than this timeout of 1, so the delayed
  // case fails before its reply arrives.
  GameNet::timeout = 1;
  server->Http().SetReply("player/info", R"({"ok":1})");
  server->Http().AddFault("player/info", c.fault, 1, std::chrono::milliseconds(1500));

  const std::optional<NetReply> reply = Send("player/info", R"({"id":3})");

  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->isSuccess, c.isSuccess) << reply->responseJson;
  if (c.code == 0) {
    EXPECT_EQ(reply->responseJson, c.text);
  } else {
    EXPECT_EQ(CodeOf(reply->responseJson), c.code) << reply->responseJson;
    if (*c.text != '\0') {
      EXPECT_EQ(MessageOf(reply->responseJson), c.text);
    }
    EXPECT_FALSE(MessageOf(reply->responseJson).empty());
  }
  EXPECT_EQ(reply->reqJson, R"({"id":3})");
  // The hold on the indicator has to be released on failure as well, or the wait screen would stay
  // up.
  EXPECT_EQ(indicator->RefCount, 0);
  EXPECT_FALSE(waitNode->ActiveSelf());
}

// Some faults depend on the mode. A blank body is an error when enciphered, but a plain request
// passes the single space on as a success. Likewise broken Base64 fails only where something has
// to be decoded; in plain mode the text arrives as it is.
INSTANTIATE_TEST_SUITE_P(
    Faults, ServerBehaviourTest,
    ::testing::Values(
        ServerCase{"EmptyBodyEnciphered", GameFault::EmptyBody, true, false, -2, "请求到空数据"},
        ServerCase{"EmptyBodyPlain", GameFault::EmptyBody, false, false, -2, "请求到空数据"},
        ServerCase{"BlankBodyEnciphered", GameFault::BlankBody, true, false, -2, "请求到空数据"},
        ServerCase{"BlankBodyPlain", GameFault::BlankBody, false, true, 0, " "},
        ServerCase{"ServerErrorEnciphered", GameFault::ServerError, true, false, -3, ""},
        ServerCase{"ServerErrorPlain", GameFault::ServerError, false, false, -3, ""},
        ServerCase{"DelayedPastTimeOut", GameFault::DelayedReply, true, false, -3, ""},
        ServerCase{"BadBase64Enciphered", GameFault::BadBase64, true, false, -3, ""},
        ServerCase{"BadBase64Plain", GameFault::BadBase64, false, true, 0, "%%not*base64%%"},
        ServerCase{"BadCiphertext", GameFault::BadCiphertext, true, false, -3, ""},
        ServerCase{"ClosedWithoutReplyEnciphered", GameFault::CloseWithoutReply, true, false, -3, ""},
        ServerCase{"ClosedWithoutReplyPlain", GameFault::CloseWithoutReply, false, false, -3, ""}),
    [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

TEST_F(GameNetTest, ARequestHoldsTheIndicatorUnlessSilent) {
  server->Http().SetReply("player/info", R"({"ok":1})");
  net->SendShort(1, "player/info", "{}", false, Recorder());
  net->SendShort(2, "player/info", "{}", true, Recorder());
  // Two requests are under way but only the first counts, as the second was sent silent.
  EXPECT_EQ(indicator->RefCount, 1);
  EXPECT_TRUE(waitNode->ActiveSelf());

  ASSERT_TRUE(PumpUntil([&] { return replies.size() == 2; }));
  EXPECT_EQ(indicator->RefCount, 0);
  EXPECT_FALSE(waitNode->ActiveSelf());
}

TEST_F(GameNetTest, NoReachabilityFailsAtOnceAndTracksIt) {
  // Tracking does nothing before Init, so without this line the event checked at the end would not
  // be recorded.
  AnalyticsTools::Instance().Init();
  world().App().Facts().reachability = engine::NetworkReachability::NotReachable;

  const std::optional<NetReply> reply = Send("player/info", "{}");

  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->isSuccess);
  EXPECT_EQ(reply->responseJson, R"({"code":-1,"netErrMsg":"当前无网络"})");
  // The failure comes before anything is sent, so the server has seen no request.
  EXPECT_TRUE(server->Http().Records().empty());
  EXPECT_EQ(indicator->RefCount, 0);
  const auto calls = analytics.Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().kind, "Track");
  EXPECT_EQ(calls.back().name, "init_notnet");
}

TEST_F(GameNetTest, AbortAllStopsRequestsAndReleasesTheirHolds) {
  server->Http().SetReply("player/slow", R"({"ok":1})");
  // The server accepts the request and then withholds its answer, which keeps it under way for as
  // long as the test needs.
  server->RawHttp().AddFault("/player/slow", servers::HttpFault::StallBeforeHeaders());
  net->SendShort(1, "player/slow", "{}", false, Recorder());
  // Polls with no waiting time so that frames go on stepping; the client needs them to get its
  // request to the server.
  ASSERT_TRUE(PumpUntil([&] { return server->RawHttp().WaitForStalled(1, std::chrono::milliseconds(0)); }));
  EXPECT_EQ(indicator->RefCount, 1);

  // Besides stopping what is running, true keeps the client closed: the next SendShort takes no
  // hold and gets no callback.
  net->AbortAll(true);
  EXPECT_EQ(indicator->RefCount, 0);
  EXPECT_FALSE(net->c.IsRunning());
  net->SendShort(2, "player/slow", "{}", false, Recorder());
  EXPECT_EQ(indicator->RefCount, 0);
  // Gives a late callback time to arrive before the list of replies is checked.
  Step(30);
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(service->ActiveCount(), 0u);
  server->RawHttp().ReleaseStalled();

  // Opens the client again, and the same path then succeeds.
  net->AbortAll(false);
  const std::optional<NetReply> reply = Send("player/slow", "{}");
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->isSuccess);
}

TEST_F(GameNetTest, DisposeStopsRequestsAndClearsTheIndicator) {
  server->Http().SetReply("player/slow", R"({"ok":1})");
  server->RawHttp().AddFault("/player/slow", servers::HttpFault::StallBeforeHeaders());
  // A hold that belongs to no request. With the request's own the count is 2, and releasing only
  // that one would leave 1, so the 0 below shows that the indicator itself is cleared.
  indicator->Wait(true, "");
  net->SendShort(1, "player/slow", "{}", false, Recorder());
  ASSERT_TRUE(PumpUntil([&] { return server->RawHttp().WaitForStalled(1, std::chrono::milliseconds(0)); }));
  EXPECT_EQ(indicator->RefCount, 2);

  net->Dispose();

  EXPECT_EQ(indicator->RefCount, 0);
  EXPECT_FALSE(waitNode->ActiveSelf());
  Step(30);
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(service->ActiveCount(), 0u);
}

TEST_F(GameNetTest, VersionCheckMembersAreCheckedByNameAndType) {
  server->Http().SetReply("version/check",
                          R"({"code":10000,"resversion":12,"resPath":"http://127.0.0.1/res"})");
  const std::string good =
      R"({"language":1,"resversion":"11","uuid":"u-1","system":0,"package":"com.keel.game","engine":0,)"
      R"("sdkType":0,"cVersion":"1.0.0","packageId":3,"storeId":"s","buildChannel":"c","buildVersion":"b"})";
  // Differs from the good request in two ways: language is a string, and buildVersion is left out.
  // The server reports both, in that order.
  const std::string mistyped =
      R"({"language":"1","resversion":"11","uuid":"u-1","system":0,"package":"com.keel.game","engine":0,)"
      R"("sdkType":0,"cVersion":"1.0.0","packageId":3,"storeId":"s","buildChannel":"c"})";

  const std::optional<NetReply> accepted = Send("version/check", good);
  const std::optional<NetReply> refused = Send("version/check", mistyped);

  ASSERT_TRUE(accepted && refused);
  EXPECT_TRUE(accepted->isSuccess);
  EXPECT_EQ(accepted->responseJson, R"({"code":10000,"resversion":12,"resPath":"http://127.0.0.1/res"})");
  EXPECT_FALSE(refused->isSuccess);
  EXPECT_EQ(CodeOf(refused->responseJson), -3);
  const auto records = server->Http().Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].problems.empty());
  ASSERT_EQ(records[1].problems.size(), 2u);
  EXPECT_EQ(records[1].problems[0], "member \"language\" is not an integer");
  EXPECT_EQ(records[1].problems[1], "member \"buildVersion\" is missing");
}

struct UrlCase {
  const char* name;
  const char* auditUrl;
  // Empty means that nothing is written to the store, which leaves this source out.
  std::optional<std::string> savedUrl;
  const char* expected;  // "config", "audit", "saved" or "host"
  bool logsError;
  // Last and with a default, so that the rows which do not name a host can leave it off.
  const char* hostUrl = "";
};

void PrintTo(const UrlCase& c, std::ostream* os) {
  *os << c.name;
}

class InitUrlTest : public GameNetTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(InitUrlTest, LastValidSourceWins) {
  const UrlCase& c = InitUrlTest::GetParam();
  TempDir folder;
  auto store = platform::PreferenceStore::Open(folder.Path());
  ASSERT_TRUE(store.Ok());
  platform::PreferenceStore::SetCurrent(store.Value());
  if (c.savedUrl) store.Value()->SetString("SaveUrl", *c.savedUrl);
  engine::Node& configNode = world().CreateNode("GameConfigLoader");
  GameConfigLoader* config = configNode.AddComponent<GameConfigLoader>();
  config->dict["server_url"] = "http://127.0.0.1:1/config/";
  GameNet::RemoteAuditServerUrl = c.auditUrl;
  GameNet::HostServerUrl = c.hostUrl;
  // Taken only so that the count can show that Init() clears the indicator.
  indicator->Wait(true, "");

  net->Init();
  // HostServerUrl is static and would decide the address in later tests too, so it is emptied
  // right after its one use and before any check can fail.
  GameNet::HostServerUrl.clear();

  // The words are turned into strings to compare their text. The saved address is dereferenced
  // only in the last branch, so a row that expects "saved" must have one.
  const std::string expected = std::string(c.expected) == "config"  ? "http://127.0.0.1:1/config/"
                               : std::string(c.expected) == "audit" ? std::string(c.auditUrl)
                               : std::string(c.expected) == "host"  ? std::string(c.hostUrl)
                                                                    : *c.savedUrl;
  EXPECT_EQ(GameNet::ServerUrl, expected);
  EXPECT_EQ(ErrorCount() > 0, c.logsError);
  EXPECT_EQ(indicator->RefCount, 0);
  EXPECT_FALSE(net->isAbortAll);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, InitUrlTest,
    ::testing::Values(
        UrlCase{"ConfigurationOnly", "", std::nullopt, "config", false},
        UrlCase{"ReviewServer", "https://127.0.0.1:2/audit/", std::nullopt, "audit", false},
        UrlCase{"SavedUrlLastInDevelopmentBuilds", "https://127.0.0.1:2/audit/", "http://127.0.0.1:3/saved/",
                keel::build::kDevelopmentSwitches ? "saved" : "audit", false},
        UrlCase{"ReviewServerNotWeb", "file:///etc/", std::nullopt, "config", true},
        // Release builds ignore the saved URL with a warning before they look at it.
        UrlCase{"SavedUrlNotWeb", "", "javascript:alert(1)", "config", keel::build::kDevelopmentSwitches},
        // keel run --server: the host's choice comes after every other source.
        UrlCase{"HostServerLast", "https://127.0.0.1:2/audit/", "http://127.0.0.1:3/saved/", "host", false,
                "http://127.0.0.1:4/host/"}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keel::test
