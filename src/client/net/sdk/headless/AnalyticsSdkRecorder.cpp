/*
 * Turns analytics calls into a list of text records that can be read back through Calls. Each
 * operation serialises its properties at once and hands them to Record, which appends under the
 * mutex. The two providers are stored under the same mutex but are called without it. Track asks
 * the dynamic provider for each event, while TrackFirst first drops repeats.
 */
#include "client/net/sdk/headless/AnalyticsSdkRecorder.h"

namespace sdk {
namespace {

std::string Text(const platform::Json* properties) {
  return properties ? properties->ToJson() : "null";
}

}  // namespace

void AnalyticsSdkRecorder::Record(AnalyticsCall call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

void AnalyticsSdkRecorder::EnableAutoTrack(const platform::Json& properties,
                                           AutoTrackPropertiesProvider provider) {
  {
    // The mutex is not recursive and Record locks it again, so this scope must close first.
    std::lock_guard lock(mutex_);
    autoTrack_ = std::move(provider);
  }
  Record({"EnableAutoTrack", "", properties.ToJson(), ""});
}

void AnalyticsSdkRecorder::SetSuperProperties(const platform::Json& properties) {
  Record({"SetSuperProperties", "", properties.ToJson(), ""});
}

void AnalyticsSdkRecorder::SetDynamicSuperProperties(DynamicPropertiesProvider provider) {
  {
    std::lock_guard lock(mutex_);
    dynamic_ = std::move(provider);
  }
  Record({"SetDynamicSuperProperties", "", "null", ""});
}

void AnalyticsSdkRecorder::Track(const std::string& eventName, const platform::Json* properties) {
  // The provider runs while the arguments are built, before Record takes the lock. The record
  // keeps its answer as text, so later changes do not affect it.
  Record({"Track", eventName, Text(properties), DynamicSuperProperties().ToJson()});
}

void AnalyticsSdkRecorder::TrackFirst(const std::string& eventName, const platform::Json* properties,
                                      const std::string& checkId) {
  // An empty check id falls back to the device id, so the event is then recorded once per device.
  const std::string check = checkId.empty() ? deviceId_ : checkId;
  {
    std::lock_guard lock(mutex_);
    // The insert tests and claims the pair in one locked step, so of two threads sending the same
    // event only one records it. The line break separates the parts: "ab" with "c" stays distinct
    // from "a" with "bc".
    if (!firstSent_.insert(eventName + "\n" + check).second) return;
  }
  Record({"TrackFirst", eventName, Text(properties), check});
}

void AnalyticsSdkRecorder::UserSet(const platform::Json& properties) {
  Record({"UserSet", "", properties.ToJson(), ""});
}
void AnalyticsSdkRecorder::UserSetOnce(const platform::Json& properties) {
  Record({"UserSetOnce", "", properties.ToJson(), ""});
}
void AnalyticsSdkRecorder::Login(const std::string& accountId) {
  Record({"Login", accountId, "null", ""});
}
void AnalyticsSdkRecorder::Logout() {
  Record({"Logout", "", "null", ""});
}

std::vector<AnalyticsCall> AnalyticsSdkRecorder::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

platform::Json AnalyticsSdkRecorder::AutoTrackProperties(int kind,
                                                         const platform::Json& eventProperties) const {
  AutoTrackPropertiesProvider provider;
  {
    std::lock_guard lock(mutex_);
    // Calling a copy outside the lock lets the provider use the recorder without deadlock, even if
    // another thread replaces it meanwhile. With no provider set, the result is an empty object.
    provider = autoTrack_;
  }
  return provider ? provider(kind, eventProperties) : platform::Json::Object();
}

platform::Json AnalyticsSdkRecorder::DynamicSuperProperties() const {
  DynamicPropertiesProvider provider;
  {
    std::lock_guard lock(mutex_);
    provider = dynamic_;
  }
  return provider ? provider() : platform::Json::Object();
}

}  // namespace sdk
