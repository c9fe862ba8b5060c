// The publisher SDK on the device: each operation calls the Java object of the class TavrikUtil, made
// on first use and kept for the process. Token, user name and user id stay not implemented.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/net/TavrikSDKBase.h"

#include "client/net/bridge/CachedJavaObject.h"

class TavrikAndroid : public TavrikSDKBase {
 public:
  static constexpr const char* kJavaClassName = "com.keel.player.TavrikUtil";

  bool IsInited() override { return true; }
  void InitSDK(const std::string& gameid, const std::string& sdkSecret) override;
  void Login() override;
  void Buy(const std::string& json) override;
  void Logout(const std::string& json) override;
  void UpdateCheckVerion() override;
  void SDKCallJson(const std::string& json) override;
  void SetLanguage(const std::string& language) override;
  void ShowUserCenter() override;
  void ApplicationQuit() override;
  void EventTrack(const std::string& json) override;

 private:
  // Logged and skipped when there is no Java object.
  static void CallJava(const std::string& method, const std::vector<std::string>& arguments = {});
  inline static bridge::CachedJavaObject javaObject_{kJavaClassName};
};
