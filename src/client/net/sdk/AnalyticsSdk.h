// The analytics SDK as the client calls it. Properties are JSON objects. The SDK reads the client's
// dynamic super properties and automatic-event properties through providers whenever it builds an
// event, possibly on its own threads. The host makes one SDK current; the headless build's recorder is
// in headless/.
#pragma once

#include <functional>
#include <string>

#include "platform/json/Json.h"

namespace sdk {

using DynamicPropertiesProvider = std::function<platform::Json()>;
// (automatic event kind, the event's own properties) -> extra properties.
using AutoTrackPropertiesProvider = std::function<platform::Json(int, const platform::Json&)>;

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  // Null when the host set none.
  static AnalyticsSdk* Current();
  static void SetCurrent(AnalyticsSdk* analytics);

  // Turns on every automatic event, each with these properties and the provider's.
  virtual void EnableAutoTrack(const platform::Json& properties, AutoTrackPropertiesProvider provider) = 0;
  virtual void SetSuperProperties(const platform::Json& properties) = 0;
  virtual void SetDynamicSuperProperties(DynamicPropertiesProvider provider) = 0;
  virtual std::string GetDeviceId() = 0;
  virtual void Track(const std::string& eventName, const platform::Json* properties) = 0;
  // Sent once per check id; an empty one is the SDK's default.
  virtual void TrackFirst(const std::string& eventName, const platform::Json* properties,
                          const std::string& checkId) = 0;
  virtual void UserSet(const platform::Json& properties) = 0;
  virtual void UserSetOnce(const platform::Json& properties) = 0;
  virtual void Login(const std::string& accountId) = 0;
  virtual void Logout() = 0;
};

}  // namespace sdk
