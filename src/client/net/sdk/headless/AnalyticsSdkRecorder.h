// The analytics SDK of the headless build: it records every call in order, with the properties the
// events would carry (their own and, for tracked events, the dynamic super properties the provider
// gives at that moment), and checks first-occurrence events per check id. Thread-safe.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "client/net/sdk/AnalyticsSdk.h"

namespace sdk {

struct AnalyticsCall {
  std::string kind;        // the operation: "EnableAutoTrack", "Track", "TrackFirst", "Login", ...
  std::string name;        // the event name or account id
  std::string properties;  // compact JSON, "null" for none
  std::string extra;       // TrackFirst: the check id; Track: the dynamic super properties
};

class AnalyticsSdkRecorder : public AnalyticsSdk {
 public:
  explicit AnalyticsSdkRecorder(std::string deviceId = "headless-device") : deviceId_(std::move(deviceId)) {}

  void EnableAutoTrack(const platform::Json& properties, AutoTrackPropertiesProvider provider) override;
  void SetSuperProperties(const platform::Json& properties) override;
  void SetDynamicSuperProperties(DynamicPropertiesProvider provider) override;
  std::string GetDeviceId() override { return deviceId_; }
  void Track(const std::string& eventName, const platform::Json* properties) override;
  void TrackFirst(const std::string& eventName, const platform::Json* properties,
                  const std::string& checkId) override;
  void UserSet(const platform::Json& properties) override;
  void UserSetOnce(const platform::Json& properties) override;
  void Login(const std::string& accountId) override;
  void Logout() override;

  std::vector<AnalyticsCall> Calls() const;
  // The provider's properties for an automatic event, as the SDK would ask for them.
  platform::Json AutoTrackProperties(int kind, const platform::Json& eventProperties) const;
  platform::Json DynamicSuperProperties() const;

 private:
  void Record(AnalyticsCall call);

  const std::string deviceId_;
  mutable std::mutex mutex_;
  std::vector<AnalyticsCall> calls_;
  AutoTrackPropertiesProvider autoTrack_;
  DynamicPropertiesProvider dynamic_;
  std::set<std::string> firstSent_;  // event name and check id
};

}  // namespace sdk
