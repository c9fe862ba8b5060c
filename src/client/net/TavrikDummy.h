// The publisher SDK of builds without it, and of the headless client: every answer is made at once and
// handed to Tavrik within the call, so initialisation and the version check complete inside InitSDK.
// With a Lua state, login and purchase go to the scripts' stand-in table "TavrikServiceDummy".
#pragma once

#include "client/net/TavrikSDKBase.h"

class TavrikDummy : public TavrikSDKBase {
 public:
  bool IsInited() override { return true; }
  void InitSDK(const std::string& gameid, const std::string& sdkSecret) override;
  void Login() override;
  std::string GetToken() override { return {}; }
  std::string GetUserName() override { return {}; }
  std::string GetUserID() override { return {}; }
  void Buy(const std::string& json) override;
  void Logout(const std::string& json) override;
  void UpdateCheckVerion() override;
  void SDKCallJson(const std::string&) override {}
  void SetLanguage(const std::string&) override {}
  void ShowUserCenter() override {}
  void ApplicationQuit() override {}
  void EventTrack(const std::string&) override {}
};
