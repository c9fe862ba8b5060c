/*
 * Builds the world a networking test runs in and takes it down again. The constructor makes the
 * request service and the analytics recorder current, starts the game server, then adds GameNet
 * and points its URL at that server. Send passes a request to GameNet with a Recorder callback,
 * and PumpUntil steps frames until the callback has added to `replies`. The destructor puts back
 * the statics that the header's member initialisers saved before the constructor body ran.
 */
#include "NetFixture.h"

#include <thread>

#include "client/net/sdk/AnalyticsSdk.h"
#include "engine/Node.h"

namespace keel::test {

NetTest::NetTest() : service(std::make_unique<platform::WebRequestService>(world())) {
  platform::WebRequestService::SetCurrent(service.get());
  auto started = servers::game::GameServer::Start();
  EXPECT_TRUE(started.Ok()) << started.Error();
  if (started.Ok()) server = std::move(started).Value();
  sdk::AnalyticsSdk::SetCurrent(&analytics);
  AnalyticsTools::clear();
  AnalyticsTools::isInited = false;

  engine::Node& netNode = world().CreateNode("GameNet");
  net = netNode.AddComponent<GameNet>();
  engine::Node& ui = world().CreateNode("UIComUtilNetIndicator");
  waitNode = &world().CreateNode("wait_go", &ui);
  waitNode->SetActive(false);
  indicator = ui.AddComponent<UIComUtilNetIndicator>();
  indicator->wait_go = waitNode;
  // Without a server the URL stays as it was and `server` stays null, which tests can assert on
  // first.
  if (server) GameNet::ServerUrl = server->BaseUrl();
}

NetTest::~NetTest() {
  service.reset();
  server.reset();
  sdk::AnalyticsSdk::SetCurrent(nullptr);
  AnalyticsTools::clear();
  AnalyticsTools::isInited = analyticsInited_;
  GameNet::ServerUrl = serverUrl_;
  GameNet::RemoteAuditServerUrl = auditUrl_;
  GameNet::timeout = timeout_;
}

bool NetTest::PumpUntil(const std::function<bool()>& holds, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Step();
    std::this_thread::yield();
  }
  return true;
}

ReponseDelegate NetTest::Recorder() {
  return [this](bool isSuccess, const std::string& json, int id, const std::string& name,
                const std::string& req) {
    replies.push_back({isSuccess, json, id, name, req});
  };
}

std::optional<NetReply> NetTest::Send(const std::string& message, const std::string& json, bool isSilent) {
  // Counted before sending, so replies from earlier sends do not end the wait.
  const std::size_t before = replies.size();
  net->SendShort(7, message, json, isSilent, Recorder());
  if (!PumpUntil([&] { return replies.size() > before; })) {
    ADD_FAILURE() << "no callback for " << message;
    return std::nullopt;
  }
  return replies.back();
}

}  // namespace keel::test
