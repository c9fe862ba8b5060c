// The client's front to the publisher's account and payment SDK: it picks the plug-in (the device's
// Java bridge, or the dummy without the SDK), forwards the scripts' calls to it and takes the SDK's JSON
// answers. The initialisation answer sets store-review mode and asks for the SDK's version check, whose
// answer releases the boot; a successful quit answer quits. Every answer then goes to the scripts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/net/TavrikSDKBase.h"
#include "client/net/bridge/JavaBridge.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace platform {
class Json;
}
namespace script {
class Binder;
}

using DelegateString = std::function<void(const std::string&)>;

class Tavrik : public engine::Component, public bridge::JavaMessageReceiver {
  KEEL_COMPONENT(Tavrik, engine::Component)

 public:
  Tavrik();
  static void DescribeFields(engine::FieldList& fields);

  static Tavrik* Instance();
  // The boot's continuation after the SDK's version check passed; the boot registers it.
  static void SetBootRelease(std::function<void()> release);

  void InitSDK();
  bool IsInited();
  void Login();
  std::string GetToken();
  std::string GetUserName();
  std::string GetUserID();
  void Buy(const std::string& json);
  void Logout(const std::string& json);
  void UpdateCheckVerion();
  void SDKCallJson(const std::string& json);
  void SetLanguage(const std::string& language);
  void ShowUserCenter();
  void ApplicationQuit();
  void EventTrack(const std::string& json);
  void SetCallback(DelegateString cb);
  void Dispose();
  // The SDK's answer channel.
  void VZSDKCallBackJson(const std::string& json);

  bool ReceiveJavaMessage(const std::string& method, const std::string& text) override;

  inline static std::shared_ptr<TavrikSDKBase> SDKPlugin;
  bool InputDontDestroy = false;
  DelegateString Callback;
  int ParamAudit = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_Instance, Tavrik*());
  KEEL_HOTFIX_SLOT(Hotfix0_InitSDK, void(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_IsInited, bool(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_Login, void(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetToken, std::string(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetUserName, std::string(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetUserID, std::string(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_Buy, void(Tavrik*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Logout, void(Tavrik*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateCheckVerion, void(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_SDKCallJson, void(Tavrik*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLanguage, void(Tavrik*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_ShowUserCenter, void(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_ApplicationQuit, void(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_EventTrack, void(Tavrik*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetCallback, void(Tavrik*, DelegateString));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_ReInitSDK, void(Tavrik*));
  KEEL_HOTFIX_SLOT(Hotfix0_VZSDKCallBackJson, void(Tavrik*, const std::string&));

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  // A failed initialisation tries again with the stored game id and secret, each time after twice the
  // delay before, up to a ceiling.
  void ReInitSDK();
  engine::Routine IE_ReInitSDK(double delay);
  void HandleInitAnswer(const platform::Json& answer);

  bool _inited = false;
  double retryDelay_ = 0;
  engine::RoutineHandle retry_;
  inline static std::function<void()> bootRelease_;
  inline static engine::Ref<Tavrik> instance_;
};

void RegisterTavrikBindings(script::Binder& binder);
