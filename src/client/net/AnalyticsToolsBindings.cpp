/*
 * Exposes AnalyticsTools to scripts: the singleton, its static switches, and the calls that send
 * events and set properties. Scripts build an AlyDict and pass it to the methods of the object
 * that Instance gives them.
 */
#include <optional>
#include <string>

#include "client/net/AnalyticsTools.h"
#include "client/net/detail/JsonStack.h"
#include "script/Class.h"

void RegisterAnalyticsToolsBindings(script::Binder& binder) {
  using A = AnalyticsTools;
  // Both forms occur in the hotfix slots: the setters take an optional value, and
  // GetAutoTrackEventProperties takes a plain one.
  binder.AddHotfixType<platform::Json>();
  binder.AddHotfixType<std::optional<platform::Json>>();
  // Instance is bound as a function that asks for the singleton, not as a fixed pointer. Track is
  // bound twice under one name, each cast picking one overload.
  script::Class<A>(binder, "AnalyticsTools")
      .StaticProperty("Instance", [] { return &A::Instance(); })
      .StaticField("isInited", &A::isInited)
      .StaticField("is_log", &A::is_log)
      .StaticField("CanUse", &A::CanUse)
      .Method("Init", &A::Init)
      .Method("Track", static_cast<void (A::*)(const std::string&)>(&A::Track))
      .Method("Track", static_cast<void (A::*)(const AlyDict&)>(&A::Track))
      .Method("UserSet", &A::UserSet)
      .Method("UserSetOnce", &A::UserSetOnce)
      .Method("TrackFirstEvent", &A::TrackFirstEvent)
      .Method("Login", &A::Login)
      .Method("Logout", &A::Logout)
      .Method("Identify", &A::Identify)
      .StaticFunction("Log", &A::Log)
      .Method("SetDynamicSuperPropertiesProperties", &A::SetDynamicSuperPropertiesProperties)
      .Method("SetAutoTrackEventProperties", &A::SetAutoTrackEventProperties)
      .Method("CleanDynamicSuperPropertiesDict", &A::CleanDynamicSuperPropertiesDict)
      .Method("CleanAutoTrackEventPropertiesDict", &A::CleanAutoTrackEventPropertiesDict)
      .Method("SetSuperProperties", &A::SetSuperProperties)
      .Method("GetDynamicSuperProperties", &A::GetDynamicSuperProperties)
      .Method("GetAutoTrackEventProperties", &A::GetAutoTrackEventProperties);
}
