// The client's one front to the analytics SDK: it starts the SDK's automatic events with the client's
// common properties, sends named events, sets user properties, logs the account in and out, and gives
// the SDK the dynamic super properties and automatic-event properties when it asks, possibly from its
// own threads: those two maps are guarded by one lock, and the SDK gets copies.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "client/core/Single.h"
#include "client/net/AlyDict.h"
#include "platform/json/Json.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class AnalyticsTools : public Single<AnalyticsTools> {
 public:
  inline static bool isInited = false;
  inline static bool is_log = true;
  // The analytics switch: the game configuration's "AnalyticsToolsCanUse" sets it.
  inline static bool CanUse = true;

  virtual ~AnalyticsTools() = default;

  // Once per process.
  void Init();
  void Track(const std::string& eventName);
  void Track(const AlyDict& dict);
  void UserSet(const AlyDict& dict);
  void UserSetOnce(const AlyDict& dict);
  // Sends the dict's properties, or none when it has none; the dict stays as it is.
  void TrackFirstEvent(const AlyDict& dict);
  void Login(const std::string& id);
  void Logout();
  void Identify(const std::string& id);
  static void Log(const std::string& content);
  void SetDynamicSuperPropertiesProperties(const std::string& key,
                                           const std::optional<platform::Json>& value);
  void SetAutoTrackEventProperties(const std::string& key, const std::optional<platform::Json>& value);
  void CleanDynamicSuperPropertiesDict();
  void CleanAutoTrackEventPropertiesDict();
  void SetSuperProperties(const std::string& key, const std::optional<platform::Json>& value);

  // The SDK's providers: copies of the maps.
  virtual platform::Json GetDynamicSuperProperties();
  virtual platform::Json GetAutoTrackEventProperties(int type, const platform::Json& properties);

  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(AnalyticsTools*));
  KEEL_HOTFIX_SLOT(Hotfix0_Track, void(AnalyticsTools*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix1_Track, void(AnalyticsTools*, const AlyDict&));
  KEEL_HOTFIX_SLOT(Hotfix0_UserSet, void(AnalyticsTools*, const AlyDict&));
  KEEL_HOTFIX_SLOT(Hotfix0_UserSetOnce, void(AnalyticsTools*, const AlyDict&));
  KEEL_HOTFIX_SLOT(Hotfix0_TrackFirstEvent, void(AnalyticsTools*, const AlyDict&));
  KEEL_HOTFIX_SLOT(Hotfix0_Login, void(AnalyticsTools*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Logout, void(AnalyticsTools*));
  KEEL_HOTFIX_SLOT(Hotfix0_Identify, void(AnalyticsTools*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Log, void(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetDynamicSuperPropertiesProperties,
                   void(AnalyticsTools*, const std::string&, const std::optional<platform::Json>&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetAutoTrackEventProperties,
                   void(AnalyticsTools*, const std::string&, const std::optional<platform::Json>&));
  KEEL_HOTFIX_SLOT(Hotfix0_CleanDynamicSuperPropertiesDict, void(AnalyticsTools*));
  KEEL_HOTFIX_SLOT(Hotfix0_CleanAutoTrackEventPropertiesDict, void(AnalyticsTools*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSuperProperties,
                   void(AnalyticsTools*, const std::string&, const std::optional<platform::Json>&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetDynamicSuperProperties, platform::Json(AnalyticsTools*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetAutoTrackEventProperties,
                   platform::Json(AnalyticsTools*, int, const platform::Json&));

 protected:
  AnalyticsTools();

 private:
  friend class Single<AnalyticsTools>;
  // Tracking calls need the switch on and Init done.
  bool Ready() const { return CanUse && isInited; }
  static platform::Json CommonProperties();

  std::mutex propertiesLock_;
  // Objects, guarded by propertiesLock_.
  platform::Json DynamicSuperPropertiesDict;
  platform::Json AutoTrackEventPropertiesDict;
};

void RegisterAnalyticsToolsBindings(script::Binder& binder);
