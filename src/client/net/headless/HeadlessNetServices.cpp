#include "client/net/headless/HeadlessNetServices.h"

#include "client/net/OpsBush_Android.h"
#include "client/net/TavrikAndroid.h"

namespace net {
namespace {

// SDKUtility's disk check has nothing to tell on a machine without a player; the bridge records it.
class SdkUtilityStandIn : public bridge::HeadlessJavaClass {
 public:
  void Call(const std::string&, const std::vector<std::string>&) override {}
  void CallStatic(const std::string&, double) override {}
};

}  // namespace

HeadlessNetServices::HeadlessNetServices(engine::World& world)
    : java_(world), publisherSdk_(std::make_shared<bridge::PublisherSdkStandIn>(java_)) {
  java_.RegisterClass(TavrikAndroid::kJavaClassName, publisherSdk_);
  java_.RegisterClass(OpsBush_Android::AndroidJavaClassName, std::make_shared<SdkUtilityStandIn>());
  bridge::JavaBridge::SetCurrent(&java_);
  sdk::AnalyticsSdk::SetCurrent(&analytics_);
  sdk::ChatSdk::SetCurrent(&chat_);
}

HeadlessNetServices::~HeadlessNetServices() {
  sdk::ChatSdk::SetCurrent(nullptr);
  sdk::AnalyticsSdk::SetCurrent(nullptr);
  bridge::JavaBridge::SetCurrent(nullptr);
}

}  // namespace net
