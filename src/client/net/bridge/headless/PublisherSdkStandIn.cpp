/*
 * Plays the SDK for the headless client: Call picks the answers to a method and sends them through
 * the bridge as Java would. Each call uses up one queued list, oldest first for its method; when
 * none is left, UsualAnswers makes the reply.
 */
#include "client/net/bridge/headless/PublisherSdkStandIn.h"

#include "platform/json/Json.h"

namespace bridge {
namespace {

std::string Answer(std::string_view op, bool success) {
  return platform::Json::Object().Set("OP", op).Set("isSuccess", success).ToJson();
}

}  // namespace

PublisherSdkStandIn::PublisherSdkStandIn(JavaBridge& bridge, std::string nodeName)
    : bridge_(bridge), nodeName_(std::move(nodeName)) {}

void PublisherSdkStandIn::QueueAnswers(const std::string& method, std::vector<std::string> answers) {
  std::lock_guard lock(mutex_);
  queued_[method].push_back(std::move(answers));
}

void PublisherSdkStandIn::ExpectSecret(std::string secret) {
  std::lock_guard lock(mutex_);
  secret_ = std::move(secret);
}

// Index 1 counts from zero: the second argument of initSDK, matching the order in which
// TavrikAndroid passes them.
std::set<std::pair<std::string, std::size_t>> PublisherSdkStandIn::SecretArguments() const {
  return {{"initSDK", 1}};
}

void PublisherSdkStandIn::Call(const std::string& method, const std::vector<std::string>& arguments) {
  std::vector<std::string> answers;
  {
    std::lock_guard lock(mutex_);
    auto found = queued_.find(method);
    // An empty list still counts as queued: it is used up and sends nothing. With one list queued
    // for "login", the first login gets it and the second the usual success.
    if (found != queued_.end() && !found->second.empty()) {
      answers = std::move(found->second.front());
      found->second.pop_front();
    } else {
      answers = UsualAnswers(method, arguments);
    }
  }
  // Sent after the lock is released, in list order.
  for (std::string& answer : answers) bridge_.SendMessage(nodeName_, "VZSDKCallBackJson", std::move(answer));
}

void PublisherSdkStandIn::CallStatic(const std::string&, double) {}

// Call holds mutex_ while this runs, so it must not lock it again.
std::vector<std::string> PublisherSdkStandIn::UsualAnswers(const std::string& method,
                                                           const std::vector<std::string>& arguments) const {
  if (method == "initSDK") {
    // Without an expected secret every initSDK is accepted; with one, a missing second argument
    // counts as a refusal.
    const bool accepted = !secret_ || (arguments.size() > 1 && arguments[1] == *secret_);
    return {platform::Json::Object().Set("OP", "initSDK").Set("isSuccess", accepted).Set("P1", 0).ToJson()};
  }
  if (method == "UpdateCheckVerion") {
    return {platform::Json::Object()
                .Set("OP", "UpdateCheckVerion")
                .Set("isSuccess", true)
                .Set("Result", "Normal")
                .ToJson()};
  }
  // The "OP" of an answer can differ from the Java method's name: "buy" is answered as "Recharge".
  if (method == "login") return {Answer("Login", true)};
  if (method == "logout") return {Answer("Logout", true)};
  if (method == "buy") return {Answer("Recharge", true)};
  if (method == "QuitSDK") return {Answer("QuitSDK", true)};
  // Other methods, such as "setLanguage" and "EventTrack", get no answer unless one is queued.
  return {};
}

}  // namespace bridge
