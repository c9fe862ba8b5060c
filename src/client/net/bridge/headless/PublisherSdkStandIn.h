// The publisher's account and payment SDK behind the Java class TavrikUtil, for the headless build: each
// call answers the JSON texts queued for its method, or the SDK's usual answer, sent through the Java
// bridge to "VZSDKCallBackJson" of the Tavrik node, so that it arrives in the next frame.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/net/bridge/JavaBridge.h"
#include "client/net/bridge/headless/HeadlessJavaBridge.h"

namespace bridge {

class PublisherSdkStandIn : public HeadlessJavaClass {
 public:
  explicit PublisherSdkStandIn(JavaBridge& bridge, std::string nodeName = "Tavrik");

  // The next call of the Java method answers these texts, in order, instead of the usual answer; an
  // empty list answers nothing.
  void QueueAnswers(const std::string& method, std::vector<std::string> answers);
  // "initSDK" answers failure unless it is given this secret.
  void ExpectSecret(std::string secret);

  void Call(const std::string& method, const std::vector<std::string>& arguments) override;
  void CallStatic(const std::string& method, double argument) override;
  std::set<std::pair<std::string, std::size_t>> SecretArguments() const override;

 private:
  std::vector<std::string> UsualAnswers(const std::string& method,
                                        const std::vector<std::string>& arguments) const;

  JavaBridge& bridge_;
  const std::string nodeName_;
  mutable std::mutex mutex_;
  std::map<std::string, std::deque<std::vector<std::string>>> queued_;
  std::optional<std::string> secret_;
};

}  // namespace bridge
