/*
 * Turns each plug-in operation into one call by name on the shared Java object. The calls return
 * nothing; the SDK's answers reach Tavrik separately, as JSON texts.
 */
#include "client/net/TavrikAndroid.h"

// The object is asked for at each call and not kept, so that a changed bridge is noticed.
void TavrikAndroid::CallJava(const std::string& method, const std::vector<std::string>& arguments) {
  // A missing bridge or class is logged by the cache.
  if (bridge::JavaObject* java = javaObject_.Get()) java->Call(method, arguments);
}

// The secret must stay at index 1, the argument that the headless SDK masks in its record of
// calls.
void TavrikAndroid::InitSDK(const std::string& gameid, const std::string& sdkSecret) {
  CallJava("initSDK", {gameid, sdkSecret});
}
void TavrikAndroid::Login() {
  CallJava("login");
}
void TavrikAndroid::Buy(const std::string& json) {
  CallJava("buy", {json});
}
void TavrikAndroid::Logout(const std::string& json) {
  CallJava("logout", {json});
}
void TavrikAndroid::UpdateCheckVerion() {
  CallJava("UpdateCheckVerion");
}
void TavrikAndroid::SDKCallJson(const std::string& json) {
  CallJava("SDKCallJson", {json});
}
void TavrikAndroid::SetLanguage(const std::string& language) {
  CallJava("setLanguage", {language});
}
void TavrikAndroid::ShowUserCenter() {
  CallJava("ShowUserCenter");
}
void TavrikAndroid::ApplicationQuit() {
  CallJava("QuitSDK");
}
void TavrikAndroid::EventTrack(const std::string& json) {
  CallJava("EventTrack", {json});
}
