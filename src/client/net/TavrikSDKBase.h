// The publisher SDK plug-in behind Tavrik: the device's Java bridge or the local dummy. Every operation
// of the base throws std::logic_error ("not implemented"); a plug-in overrides what it offers.
#pragma once

#include <string>

class TavrikSDKBase {
 public:
  virtual ~TavrikSDKBase() = default;
  virtual bool IsInited();
  virtual void InitSDK(const std::string& gameid, const std::string& sdkSecret);
  virtual void Login();
  virtual std::string GetToken();
  virtual std::string GetUserName();
  virtual std::string GetUserID();
  virtual void Buy(const std::string& json);
  virtual void Logout(const std::string& json);
  virtual void UpdateCheckVerion();
  virtual void SDKCallJson(const std::string& json);
  virtual void SetLanguage(const std::string& language);
  virtual void ShowUserCenter();
  virtual void ApplicationQuit();
  virtual void EventTrack(const std::string& json);
};
