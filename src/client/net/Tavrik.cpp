/*
 * Routes SDK calls to a plug-in and takes its JSON answers back in. InitSDK chooses the plug-in
 * and has to run before the other forwarders, which otherwise log an error and return a fallback.
 * Answers enter through ReceiveJavaMessage and go to VZSDKCallBackJson, which acts on the
 * initialisation, quit and version-check ones and then passes the text to Callback. A failed
 * initialisation leads to a delayed retry; a successful one starts the version check, whose answer
 * can release the waiting boot.
 */
#include "client/net/Tavrik.h"

#include <algorithm>

#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/net/OpsBushManager.h"
#include "client/net/TavrikAndroid.h"
#include "client/net/TavrikDummy.h"
#include "engine/Application.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "platform/json/Json.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(Tavrik, "Tavrik")
KEEL_REGISTER_HOTFIX(Tavrik, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_get_Instance);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_InitSDK);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_IsInited);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_Login);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_GetToken);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_GetUserName);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_GetUserID);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_Buy);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_Logout);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_UpdateCheckVerion);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_SDKCallJson);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_SetLanguage);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_ShowUserCenter);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_ApplicationQuit);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_EventTrack);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_SetCallback);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_ReInitSDK);
KEEL_REGISTER_HOTFIX(Tavrik, Hotfix0_VZSDKCallBackJson);

namespace {

constexpr const char* kDomain = "Tavrik";
constexpr double kFirstRetryDelay = 0.1;
constexpr double kLongestRetryDelay = 6.4;

// A missing member, one that cannot be read as a bool, and a false one all count as false.
bool IsTrue(const platform::Json* member) {
  if (member == nullptr) return false;
  const base::Result<bool> value = member->AsBool();
  return value && *value;
}

}  // namespace

Tavrik::Tavrik() {
  KEEL_HOTFIX_CTOR(Tavrik, c_Hotfix0_ctor);
}

void Tavrik::DescribeFields(engine::FieldList& fields) {
  fields.Add("InputDontDestroy", &Tavrik::InputDontDestroy);
}

Tavrik* Tavrik::Instance() {
  KEEL_HOTFIX_STATIC(Tavrik, Hotfix0_get_Instance);
  return instance_.Get();
}

void Tavrik::SetBootRelease(std::function<void()> release) {
  bootRelease_ = std::move(release);
}

void Tavrik::OnWake() {
  instance_ = this;
  if (InputDontDestroy) GetNode().KeepAcrossSceneLoads();
}

void Tavrik::OnDestroy() {
  // A newer Tavrik may have taken the slot in its OnWake; its reference must stay.
  if (instance_.Get() == this) instance_.Reset();
}

// Each forwarder needs the plug-in, which the first InitSDK makes.
#define KEEL_TAVRIK_PLUGIN(fallback)                                                          \
  do {                                                                                        \
    if (!SDKPlugin) {                                                                         \
      base::Log::Error(kDomain, "{0}: the SDK is not initialised (InitSDK first)", __func__); \
      return fallback;                                                                        \
    }                                                                                         \
  } while (false)

void Tavrik::InitSDK() {
  KEEL_HOTFIX(Tavrik, Hotfix0_InitSDK);
  // Chosen only while there is no plug-in: a repeated InitSDK initialises the same object again,
  // even if IsUseSDK has changed since.
  if (!SDKPlugin) {
    // The cast gives both branches one type; pointers to the two plug-in classes have no common
    // type of their own.
    SDKPlugin = GameConst::IsUseSDK ? std::shared_ptr<TavrikSDKBase>(std::make_shared<TavrikAndroid>())
                                    : std::make_shared<TavrikDummy>();
  }
  OpsBushManager::Get()->OnBeforeSDKInitEvent();
  SDKPlugin->InitSDK(GameConst::GameId, GameConst::GameSecretKey);
}

void Tavrik::ReInitSDK() {
  KEEL_HOTFIX(Tavrik, Hotfix0_ReInitSDK);
  // The empty argument turns the macro's "return fallback;" into a plain return; methods with a
  // result pass the value to give back.
  KEEL_TAVRIK_PLUGIN();
  SDKPlugin->InitSDK(GameConst::GameId, GameConst::GameSecretKey);
}

bool Tavrik::IsInited() {
  KEEL_HOTFIX(Tavrik, Hotfix0_IsInited);
  KEEL_TAVRIK_PLUGIN(false);
  // Asks the plug-in rather than _inited, which only records that a successful "initSDK" answer
  // has arrived.
  return SDKPlugin->IsInited();
}

void Tavrik::Login() {
  KEEL_HOTFIX(Tavrik, Hotfix0_Login);
  KEEL_TAVRIK_PLUGIN();
  SDKPlugin->Login();
}

std::string Tavrik::GetToken() {
  KEEL_HOTFIX(Tavrik, Hotfix0_GetToken);
  KEEL_TAVRIK_PLUGIN(std::string());
  return SDKPlugin->GetToken();
}

std::string Tavrik::GetUserName() {
  KEEL_HOTFIX(Tavrik, Hotfix0_GetUserName);
  KEEL_TAVRIK_PLUGIN(std::string());
  return SDKPlugin->GetUserName();
}

std::string Tavrik::GetUserID() {
  KEEL_HOTFIX(Tavrik, Hotfix0_GetUserID);
  KEEL_TAVRIK_PLUGIN(std::string());
  return SDKPlugin->GetUserID();
}

void Tavrik::Buy(const std::string& json) {
  KEEL_HOTFIX(Tavrik, Hotfix0_Buy, json);
  KEEL_TAVRIK_PLUGIN();
  SDKPlugin->Buy(json);
}

void Tavrik::Logout(const std::string& json) {
  KEEL_HOTFIX(Tavrik, Hotfix0_Logout, json);
  KEEL_TAVRIK_PLUGIN();
  SDKPlugin->Logout(json);
}

void Tavrik::UpdateCheckVerion() {
  KEEL_HOTFIX(Tavrik, Hotfix0_UpdateCheckVerion);
  KEEL_TAVRIK_PLUGIN();
  // The verdict is not returned here; VZSDKCallBackJson handles it as the answer whose OP is
  // "UpdateCheckVerion".
  SDKPlugin->UpdateCheckVerion();
}

void Tavrik::SDKCallJson(const std::string& json) {
  KEEL_HOTFIX(Tavrik, Hotfix0_SDKCallJson, json);
  KEEL_TAVRIK_PLUGIN();
  SDKPlugin->SDKCallJson(json);
}

void Tavrik::SetLanguage(const std::string& language) {
  KEEL_HOTFIX(Tavrik, Hotfix0_SetLanguage, language);
  KEEL_TAVRIK_PLUGIN();
  SDKPlugin->SetLanguage(language);
}

void Tavrik::ShowUserCenter() {
  KEEL_HOTFIX(Tavrik, Hotfix0_ShowUserCenter);
  KEEL_TAVRIK_PLUGIN();
  SDKPlugin->ShowUserCenter();
}

void Tavrik::ApplicationQuit() {
  KEEL_HOTFIX(Tavrik, Hotfix0_ApplicationQuit);
  KEEL_TAVRIK_PLUGIN();
  SDKPlugin->ApplicationQuit();
}

void Tavrik::EventTrack(const std::string& json) {
  KEEL_HOTFIX(Tavrik, Hotfix0_EventTrack, json);
  KEEL_TAVRIK_PLUGIN();
  SDKPlugin->EventTrack(json);
}

#undef KEEL_TAVRIK_PLUGIN

void Tavrik::SetCallback(DelegateString cb) {
  KEEL_HOTFIX(Tavrik, Hotfix0_SetCallback, cb);
  // There is one callback at a time; a new one replaces the old.
  Callback = std::move(cb);
}

void Tavrik::Dispose() {
  KEEL_HOTFIX(Tavrik, Hotfix0_Dispose);
  // Lets go of the callback only: the plug-in, a pending retry and the boot release stay in place.
  Callback = nullptr;
}

bool Tavrik::ReceiveJavaMessage(const std::string& method, const std::string& text) {
  // False tells the caller that the message is not one this component takes.
  if (method != "VZSDKCallBackJson") return false;
  VZSDKCallBackJson(text);
  return true;
}

void Tavrik::VZSDKCallBackJson(const std::string& json) {
  KEEL_HOTFIX(Tavrik, Hotfix0_VZSDKCallBackJson, json);
  const base::Result<platform::Json> answer = platform::Json::Parse(json);
  if (!answer || !answer->IsObject()) {
    base::Log::Error(kDomain, "VZSDKCallBackJson: the answer is no JSON object: {0}", json);
  } else {
    const platform::Json* op = answer->Find("OP");
    // A missing or non-string OP gives an empty name, which matches no branch below; the text
    // still reaches Callback.
    const std::string name = op != nullptr && op->IsString() ? op->StringValue() : std::string();
    // After the first success further "initSDK" answers are not acted on, so a duplicate starts
    // neither a retry nor a second version check.
    if (name == "initSDK" && !_inited) {
      HandleInitAnswer(*answer);
    } else if (name == "QuitSDK" && IsTrue(answer->Find("isSuccess"))) {
      GetWorld().App().Quit();
    } else if (name == "UpdateCheckVerion") {
      const platform::Json* result = answer->Find("Result");
      const std::string verdict =
          result != nullptr && result->IsString() ? result->StringValue() : std::string();
      // Another verdict does not release the boot; Callback still receives it.
      if (verdict == "Normal" || verdict == "NonObligatory") {
        if (bootRelease_) {
          // The release is kept after the call, so a second passed check calls it again.
          bootRelease_();
        } else {
          base::Log::Error(kDomain, "the version check passed, but no boot waits for it");
        }
      }
    }
  }
  // Runs last and for each text, even one that is no JSON object, and passes it on exactly as it
  // came.
  if (Callback) Callback(json);
}

void Tavrik::HandleInitAnswer(const platform::Json& answer) {
  if (!IsTrue(answer.Find("isSuccess"))) {
    // Zero means no failure so far. The waits double up to the cap: 0.1, 0.2, 0.4, 0.8, 1.6, 3.2
    // and 6.4 s, then 6.4 s for each further failure.
    retryDelay_ = retryDelay_ == 0 ? kFirstRetryDelay : std::min(retryDelay_ * 2, kLongestRetryDelay);
    base::Log::Warning(kDomain, "the SDK failed to initialise; trying again in {0} s", retryDelay_);
    // Replaces a retry that is still waiting, so two failure answers in a row lead to one new
    // attempt and not two.
    StopRoutine(retry_);
    retry_ = StartRoutine(IE_ReInitSDK(retryDelay_));
    return;
  }
  _inited = true;
  retryDelay_ = 0;
  if (const platform::Json* p1 = answer.Find("P1")) {
    // A P1 that is missing or cannot be read as an integer leaves ParamAudit as it was.
    if (const base::Result<std::int64_t> value = p1->AsInt64()) ParamAudit = static_cast<int>(*value);
  }
  // Only the value 1 has an effect; others leave IsAudit unchanged rather than clearing it.
  if (ParamAudit == 1) GameConst::IsAudit = true;
  UpdateCheckVerion();
}

engine::Routine Tavrik::IE_ReInitSDK(double delay) {
  co_await engine::WaitSeconds(delay);
  // Uses ReInitSDK and not InitSDK, so a retry does not fire OnBeforeSDKInitEvent again.
  ReInitSDK();
}
