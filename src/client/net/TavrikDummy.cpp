/*
 * Builds the SDK's JSON answers locally and passes them to Tavrik's answer channel, whose handler
 * therefore runs nested inside the plug-in call that caused it. Login and purchase depend on the
 * Lua state: without one they answer success themselves, with one they leave the outcome to the
 * scripts.
 */
#include "client/net/TavrikDummy.h"

#include "base/Log.h"
#include "client/lua/GameLua.h"
#include "client/net/Tavrik.h"
#include "platform/json/Json.h"
#include "script/LuaFunction.h"
#include "script/LuaTable.h"

namespace {

constexpr const char* kDomain = "TavrikDummy";

// Without an instance the answer is logged and dropped, not kept for later.
void Answer(const platform::Json& answer) {
  if (Tavrik* tavrik = Tavrik::Instance()) {
    tavrik->VZSDKCallBackJson(answer.ToJson());
  } else {
    base::Log::Error(kDomain, "there is no Tavrik for the answer {0}", answer.ToJson());
  }
}

// The scripts' stand-in service, when there is a state and it defines the function.
script::LuaFunction ScriptService(const char* function) {
  script::LuaState* state = GameLua::Instance().GetLuaEnv();
  if (state == nullptr) return {};
  const auto service = state->GetGlobal<script::LuaTable>("TavrikServiceDummy");
  if (service.IsNull()) return {};
  return service.Get<script::LuaFunction>(function);
}

}  // namespace

// The game id and secret are ignored, so every initialisation succeeds.
void TavrikDummy::InitSDK(const std::string&, const std::string&) {
  Answer(platform::Json::Object().Set("OP", "initSDK").Set("isSuccess", true).Set("P1", 0));
}

void TavrikDummy::UpdateCheckVerion() {
  Answer(platform::Json::Object().Set("OP", "UpdateCheckVerion").Set("Result", "Normal"));
}

void TavrikDummy::Login() {
  // Tested here because ScriptService returns the same empty function for a missing state and a
  // missing table, and only the missing state is answered with success.
  if (GameLua::Instance().GetLuaEnv() == nullptr) {
    Answer(platform::Json::Object().Set("OP", "Login").Set("isSuccess", true));
    return;
  }
  if (const script::LuaFunction open = ScriptService("OpenLoginAlert"); !open.IsNull()) open.Call(false);
}

void TavrikDummy::Buy(const std::string& json) {
  if (GameLua::Instance().GetLuaEnv() == nullptr) {
    // The SDK reports this one as the text "1", and the scripts read it so.
    Answer(platform::Json::Object().Set("OP", "Recharge").Set("isSuccess", "1"));
    return;
  }
  if (const script::LuaFunction recharge = ScriptService("Recharge"); !recharge.IsNull()) recharge.Call(json);
}

void TavrikDummy::Logout(const std::string&) {
  Answer(platform::Json::Object().Set("OP", "Logout").Set("isSuccess", true));
}
