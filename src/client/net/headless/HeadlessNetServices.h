// The platform services of the headless client, made current for one world while this object lives: the
// Java bridge with the publisher SDK and the operations hook's Java classes, the analytics recorder and
// the chat SDK fake. The host makes one after the world and drops it before the world.
#pragma once

#include <memory>

#include "client/net/bridge/headless/HeadlessJavaBridge.h"
#include "client/net/bridge/headless/PublisherSdkStandIn.h"
#include "client/net/sdk/headless/AnalyticsSdkRecorder.h"
#include "client/net/sdk/headless/ChatSdkFake.h"
#include "engine/World.h"

namespace net {

class HeadlessNetServices {
 public:
  explicit HeadlessNetServices(engine::World& world);
  ~HeadlessNetServices();
  HeadlessNetServices(const HeadlessNetServices&) = delete;
  HeadlessNetServices& operator=(const HeadlessNetServices&) = delete;

  bridge::HeadlessJavaBridge& Java() { return java_; }
  bridge::PublisherSdkStandIn& PublisherSdk() { return *publisherSdk_; }
  sdk::AnalyticsSdkRecorder& Analytics() { return analytics_; }
  sdk::ChatSdkFake& Chat() { return chat_; }

 private:
  bridge::HeadlessJavaBridge java_;
  std::shared_ptr<bridge::PublisherSdkStandIn> publisherSdk_;
  sdk::AnalyticsSdkRecorder analytics_;
  sdk::ChatSdkFake chat_;
};

}  // namespace net
