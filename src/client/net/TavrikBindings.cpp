/*
 * Publishes Tavrik to the scripts: its instance as a static property, three fields, and the
 * methods scripts may call. The quoted texts are the names scripts use, so changing one breaks
 * scripts while the C++ still compiles.
 */
#include <string>

#include "client/net/Tavrik.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterTavrikBindings(script::Binder& binder) {
  using T = Tavrik;
  // The type of Callback and of SetCallback's parameter, made known to the binder before the class
  // that uses it.
  binder.AddHotfixType<DelegateString>();
  // SetBootRelease and ReceiveJavaMessage are not bound here.
  script::Class<T>(binder, "Tavrik")
      .Base<engine::Component>()
      .StaticProperty("Instance", &T::Instance)
      .Field("InputDontDestroy", &T::InputDontDestroy)
      .Field("Callback", &T::Callback)
      .Field("ParamAudit", &T::ParamAudit)
      .Method("InitSDK", &T::InitSDK)
      .Method("IsInited", &T::IsInited)
      .Method("Login", &T::Login)
      .Method("GetToken", &T::GetToken)
      .Method("GetUserName", &T::GetUserName)
      .Method("GetUserID", &T::GetUserID)
      .Method("Buy", &T::Buy)
      .Method("Logout", &T::Logout)
      .Method("UpdateCheckVerion", &T::UpdateCheckVerion)
      .Method("SDKCallJson", &T::SDKCallJson)
      .Method("SetLanguage", &T::SetLanguage)
      .Method("ShowUserCenter", &T::ShowUserCenter)
      .Method("ApplicationQuit", &T::ApplicationQuit)
      .Method("EventTrack", &T::EventTrack)
      .Method("SetCallback", &T::SetCallback)
      .Method("Dispose", &T::Dispose)
      .Method("VZSDKCallBackJson", &T::VZSDKCallBackJson);
}
