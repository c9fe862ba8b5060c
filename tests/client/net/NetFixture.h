// The networking tests' world: a web request service, the game server on 127.0.0.1, a GameNet and the
// network wait indicator on kept nodes, and the analytics SDK recorder as the current SDK. The request
// client's statics and the analytics singleton are put back after each test.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/net/GameNet.h"
#include "client/net/sdk/headless/AnalyticsSdkRecorder.h"
#include "client/ui/UIComUtilNetIndicator.h"
#include "platform/web/WebRequestService.h"
#include "servers/game/GameServer.h"

namespace keel::test {

// One callback of a request, as the caller saw it.
struct NetReply {
  bool isSuccess = false;
  std::string responseJson;
  int reqId = 0;
  std::string messageName;
  std::string reqJson;
};

class NetTest : public ClientTest {
 protected:
  NetTest();
  ~NetTest() override;

  // Steps frames until `holds`; a real socket is behind it, so the wait is bounded by the clock.
  bool PumpUntil(const std::function<bool()>& holds,
                 std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Sends through GameNet and pumps until its callback came.
  std::optional<NetReply> Send(const std::string& message, const std::string& json, bool isSilent = false);
  // The callback that records into `replies`.
  ReponseDelegate Recorder();

  std::unique_ptr<platform::WebRequestService> service;
  std::unique_ptr<servers::game::GameServer> server;
  GameNet* net = nullptr;
  UIComUtilNetIndicator* indicator = nullptr;
  engine::Node* waitNode = nullptr;
  sdk::AnalyticsSdkRecorder analytics;
  std::vector<NetReply> replies;

 private:
  std::string serverUrl_ = GameNet::ServerUrl;
  std::string auditUrl_ = GameNet::RemoteAuditServerUrl;
  int timeout_ = GameNet::timeout;
  bool analyticsInited_ = AnalyticsTools::isInited;
};

}  // namespace keel::test
