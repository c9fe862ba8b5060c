/*
 * Stands between the client and the analytics SDK. Init hands the SDK the common properties and
 * two provider lambdas, then sends the first events; the tracking, user and login calls do nothing
 * until it has run. A call that passes its checks fetches the SDK through Sdk(), which logs when
 * there is none. The two property maps take another path: the setters fill them under
 * propertiesLock_, and the SDK pulls copies through the two Get methods.
 */
#include "client/net/AnalyticsTools.h"

#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/net/sdk/AnalyticsSdk.h"
#include "client/update/VersionBuild.h"
#include "client/update/VersionChecker.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_Track);
// Track has two overloads and so two slots: Hotfix0_Track takes the event name, Hotfix1_Track the
// AlyDict.
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix1_Track);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_UserSet);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_UserSetOnce);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_TrackFirstEvent);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_Login);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_Logout);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_Identify);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_Log);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_SetDynamicSuperPropertiesProperties);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_SetAutoTrackEventProperties);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_CleanDynamicSuperPropertiesDict);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_CleanAutoTrackEventPropertiesDict);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_SetSuperProperties);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_GetDynamicSuperProperties);
KEEL_REGISTER_HOTFIX(AnalyticsTools, Hotfix0_GetAutoTrackEventProperties);

namespace {

constexpr const char* kDomain = "AnalyticsTools";

// The SDK, or null with a logged error.
sdk::AnalyticsSdk* Sdk(const char* call) {
  // Looked up on each call and not kept, so every caller has to test the pointer it gets.
  sdk::AnalyticsSdk* analytics = sdk::AnalyticsSdk::Current();
  if (analytics == nullptr) base::Log::Error(kDomain, "{0}: there is no analytics SDK", call);
  return analytics;
}

// Logs on failure, so callers test Ready() first and stay silent while tracking is off or not
// started.
bool HasProperties(const AlyDict& dict) {
  if (dict.properties.Size() > 0) return true;
  base::Log::Error(kDomain, "properties 不能空");
  return false;
}

// The key and value checks of the property setters; true when both can be stored.
bool CheckProperty(const std::string& key, const std::optional<platform::Json>& value, const char* emptyKey) {
  if (key.empty()) {
    base::Log::Error(kDomain, emptyKey);
    return false;
  }
  // Catches both an absent optional and a JSON null, so callers may use *value once this check has
  // passed.
  if (!value || value->IsNull()) {
    base::Log::Error(kDomain, "value 为 null");
    return false;
  }
  return true;
}

}  // namespace

AnalyticsTools::AnalyticsTools()
    : DynamicSuperPropertiesDict(platform::Json::Object()),
      AutoTrackEventPropertiesDict(platform::Json::Object()) {}

// Init calls this twice, for the automatic events and for the super properties, so both carry the
// same three keys.
platform::Json AnalyticsTools::CommonProperties() {
  return platform::Json::Object()
      .Set("channel", GameConst::channel)
      .Set("hot_res_code", VersionChecker::Instance()->GetCurVerionCode())
      .Set("build_code", VersionBuild::buildDate);
}

void AnalyticsTools::Init() {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_Init);
  if (isInited) return;
  // Must be set before the Track call at the end, which goes through Ready() and would otherwise
  // send nothing. The flag is static, so a new instance of the singleton does not start the SDK
  // again.
  isInited = true;
  is_log = false;
  sdk::AnalyticsSdk* analytics = Sdk("Init");
  if (analytics == nullptr) return;
  // The SDK asks the current instance, which a restart of the singleton replaces.
  analytics->EnableAutoTrack(CommonProperties(), [](int type, const platform::Json& properties) {
    return AnalyticsTools::Instance().GetAutoTrackEventProperties(type, properties);
  });
  // These are handed over once as values, while the dynamic ones below are asked for through a
  // function.
  analytics->SetSuperProperties(CommonProperties());
  analytics->SetDynamicSuperProperties([] { return AnalyticsTools::Instance().GetDynamicSuperProperties(); });
  analytics->TrackFirst("new_device", nullptr, analytics->GetDeviceId());
  Track("engine_start");
}

void AnalyticsTools::Track(const std::string& eventName) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_Track, eventName);
  if (!Ready()) return;
  if (sdk::AnalyticsSdk* analytics = Sdk("Track")) analytics->Track(eventName, nullptr);
}

void AnalyticsTools::Track(const AlyDict& dict) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix1_Track, dict);
  if (!Ready()) return;
  if (dict.key.empty()) {
    base::Log::Error(kDomain, "key 不能空");
    return;
  }
  // An event with an empty dict is refused here, unlike in TrackFirstEvent; an event without
  // properties goes through the overload that takes a name.
  if (!HasProperties(dict)) return;
  if (sdk::AnalyticsSdk* analytics = Sdk("Track")) analytics->Track(dict.key, &dict.properties);
}

void AnalyticsTools::UserSet(const AlyDict& dict) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_UserSet, dict);
  // The dict's key is neither checked nor sent, so it may be empty here; only the properties
  // matter.
  if (!Ready() || !HasProperties(dict)) return;
  if (sdk::AnalyticsSdk* analytics = Sdk("UserSet")) analytics->UserSet(dict.properties);
}

void AnalyticsTools::UserSetOnce(const AlyDict& dict) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_UserSetOnce, dict);
  if (!Ready() || !HasProperties(dict)) return;
  if (sdk::AnalyticsSdk* analytics = Sdk("UserSetOnce")) analytics->UserSetOnce(dict.properties);
}

void AnalyticsTools::TrackFirstEvent(const AlyDict& dict) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_TrackFirstEvent, dict);
  if (!Ready()) return;
  if (dict.key.empty()) {
    base::Log::Error(kDomain, "key 不能空");
    return;
  }
  // Points into the caller's dict without copying it; an empty dict becomes null, which is also
  // what Track(eventName) passes.
  const platform::Json* properties = dict.properties.Size() > 0 ? &dict.properties : nullptr;
  if (sdk::AnalyticsSdk* analytics = Sdk("TrackFirstEvent")) analytics->TrackFirst(dict.key, properties, "");
}

void AnalyticsTools::Login(const std::string& id) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_Login, id);
  if (!Ready()) return;
  if (id.empty()) {
    base::Log::Error(kDomain, "AnalyticsSDK登入id为空");
    return;
  }
  if (sdk::AnalyticsSdk* analytics = Sdk("Login")) analytics->Login(id);
}

void AnalyticsTools::Logout() {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_Logout);
  // Tests isInited alone and not Ready(), so an account can still be logged out after CanUse has
  // been turned off.
  if (!isInited) return;
  if (sdk::AnalyticsSdk* analytics = Sdk("Logout")) analytics->Logout();
}

void AnalyticsTools::Identify(const std::string& id) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_Identify, id);
}

void AnalyticsTools::Log(const std::string& content) {
  KEEL_HOTFIX_STATIC(AnalyticsTools, Hotfix0_Log, content);
}

void AnalyticsTools::SetDynamicSuperPropertiesProperties(const std::string& key,
                                                         const std::optional<platform::Json>& value) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_SetDynamicSuperPropertiesProperties, key, value);
  // The switch is tested first, so bad input is not logged while it is off. isInited is not asked
  // for, so values can be stored before Init. The checks come before the lock, which then covers
  // only the write.
  if (!CanUse || !CheckProperty(key, value, "设置静态数据，key 为 null")) return;
  std::lock_guard lock(propertiesLock_);
  DynamicSuperPropertiesDict.Set(key, *value);
}

void AnalyticsTools::SetAutoTrackEventProperties(const std::string& key,
                                                 const std::optional<platform::Json>& value) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_SetAutoTrackEventProperties, key, value);
  if (!CanUse || !CheckProperty(key, value, "设置事件静态数据，key 为 null")) return;
  std::lock_guard lock(propertiesLock_);
  AutoTrackEventPropertiesDict.Set(key, *value);
}

void AnalyticsTools::CleanDynamicSuperPropertiesDict() {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_CleanDynamicSuperPropertiesDict);
  std::lock_guard lock(propertiesLock_);
  // Replaced by an empty object and not by null, since the setter and the SDK's provider both
  // expect an object.
  DynamicSuperPropertiesDict = platform::Json::Object();
}

void AnalyticsTools::CleanAutoTrackEventPropertiesDict() {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_CleanAutoTrackEventPropertiesDict);
  std::lock_guard lock(propertiesLock_);
  AutoTrackEventPropertiesDict = platform::Json::Object();
}

void AnalyticsTools::SetSuperProperties(const std::string& key, const std::optional<platform::Json>& value) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_SetSuperProperties, key, value);
  if (!CanUse || !CheckProperty(key, value, "设置静态数据，key 为 null")) return;
  if (sdk::AnalyticsSdk* analytics = Sdk("SetSuperProperties")) {
    // The SDK gets an object with just this key. Neither map is touched, so propertiesLock_ is not
    // needed.
    analytics->SetSuperProperties(platform::Json::Object().Set(key, *value));
  }
}

platform::Json AnalyticsTools::GetDynamicSuperProperties() {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_GetDynamicSuperProperties);
  std::lock_guard lock(propertiesLock_);
  // The returned copy is built before the lock is released, so a setter on another thread cannot
  // change the map halfway through.
  return DynamicSuperPropertiesDict;
}

platform::Json AnalyticsTools::GetAutoTrackEventProperties(int type, const platform::Json& properties) {
  KEEL_HOTFIX(AnalyticsTools, Hotfix0_GetAutoTrackEventProperties, type, properties);
  std::lock_guard lock(propertiesLock_);
  return AutoTrackEventPropertiesDict;
}
