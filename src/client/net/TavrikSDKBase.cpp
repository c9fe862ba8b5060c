/*
 * Default bodies of the plug-in interface: each throws and names its operation, so that a call the
 * plug-in does not offer fails at once instead of returning an empty value that looks like an
 * answer. On the device this holds for GetToken, GetUserName and GetUserID.
 */
#include "client/net/TavrikSDKBase.h"

#include <stdexcept>

namespace {

// Being noreturn, it lets the bodies with a result type end without a return statement. For
// "Login" the text reads "TavrikSDKBase: Login is not implemented by this plug-in".
[[noreturn]] void NotImplemented(const char* operation) {
  throw std::logic_error(std::string("TavrikSDKBase: ") + operation + " is not implemented by this plug-in");
}

}  // namespace

bool TavrikSDKBase::IsInited() {
  NotImplemented("IsInited");
}
void TavrikSDKBase::InitSDK(const std::string&, const std::string&) {
  NotImplemented("InitSDK");
}
void TavrikSDKBase::Login() {
  NotImplemented("Login");
}
std::string TavrikSDKBase::GetToken() {
  NotImplemented("GetToken");
}
std::string TavrikSDKBase::GetUserName() {
  NotImplemented("GetUserName");
}
std::string TavrikSDKBase::GetUserID() {
  NotImplemented("GetUserID");
}
void TavrikSDKBase::Buy(const std::string&) {
  NotImplemented("Buy");
}
void TavrikSDKBase::Logout(const std::string&) {
  NotImplemented("Logout");
}
void TavrikSDKBase::UpdateCheckVerion() {
  NotImplemented("UpdateCheckVerion");
}
void TavrikSDKBase::SDKCallJson(const std::string&) {
  NotImplemented("SDKCallJson");
}
void TavrikSDKBase::SetLanguage(const std::string&) {
  NotImplemented("SetLanguage");
}
void TavrikSDKBase::ShowUserCenter() {
  NotImplemented("ShowUserCenter");
}
void TavrikSDKBase::ApplicationQuit() {
  NotImplemented("ApplicationQuit");
}
void TavrikSDKBase::EventTrack(const std::string&) {
  NotImplemented("EventTrack");
}
