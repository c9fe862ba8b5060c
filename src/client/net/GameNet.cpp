/*
 * Runs each request as a routine: SendShort lists a shared Request in running_, and IE_Send posts
 * it, waits, turns the reply back into plain text and hands the outcome to Deliver. ServerUrl has
 * to be set before that, by Init or by a script. Failures reach the same callback as JSON errors:
 * -1 without a network, -2 for an empty reply, -3 for a failed web request or a reply that does
 * not decipher. AbortAll(true), Dispose and OnDestroy end requests through StopRequests, and
 * SendShort refuses new ones while isAbortAll is set.
 */
#include "client/net/GameNet.h"

#include <utility>

#include "base/Format.h"
#include "base/Log.h"

#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/core/TimeUtil.h"
#include "client/net/AesCrypto.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/detail/NetErrorJson.h"
#include "client/net/detail/UrlEscape.h"
#include "client/ui/UIComUtilNetIndicator.h"
#include "engine/Application.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "keel/BuildSettings.h"
#include "platform/crypto/Md5.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/web/WebRequest.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(GameNet, "GameNet")
KEEL_REGISTER_HOTFIX(GameNet, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(GameNet, Hotfix0_get_Instance);
KEEL_REGISTER_HOTFIX(GameNet, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(GameNet, Hotfix0_SendShort);
KEEL_REGISTER_HOTFIX(GameNet, Hotfix0_AbortAll);
KEEL_REGISTER_HOTFIX(GameNet, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(GameNet, Hotfix0_get_IsReachable);
KEEL_REGISTER_HOTFIX(GameNet, Hotfix0_AesKeyAndIV);
KEEL_REGISTER_HOTFIX(GameNet, Hotfix0_EncryptByTime);
KEEL_REGISTER_HOTFIX(GameNet, Hotfix0_DecryptByTime);

namespace {

constexpr const char* kDomain = "GameNet";
constexpr const char* kPartName = "data";
constexpr const char* kPartType = "application/json;charset=utf-8";

bool IsWebUrl(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

UIComUtilNetIndicator* Indicator() {
  return UIComUtilNetIndicator::GetInstance();
}

}  // namespace

// One request from SendShort to its callback. Whatever it still holds when it ends, or when its routine
// is stopped, goes back: its web request and its hold of the network wait indicator.
struct GameNet::Request {
  int id = 0;
  std::string messageName;
  std::string json;
  bool isSilent = false;
  ReponseDelegate action;
  bool encrypted = false;
  std::int64_t time = 0;
  std::shared_ptr<platform::WebRequest> web;
  bool holdsIndicator = false;
  engine::RoutineHandle routine;

  void Hold() {
    // A silent request takes no hold, so holdsIndicator stays false and nothing is given back for
    // it later.
    if (isSilent) return;
    if (UIComUtilNetIndicator* indicator = Indicator()) {
      indicator->Wait(true, "");
      holdsIndicator = true;
    }
  }
  void LetGoOfIndicator() {
    // The flag is cleared as it is read, so the hold is given back once even though IE_Send lets
    // go early and Settle releases again at the end.
    if (!std::exchange(holdsIndicator, false)) return;
    if (UIComUtilNetIndicator* indicator = Indicator()) indicator->Wait(false, "");
  }
  void Release() {
    LetGoOfIndicator();
    // The member is null before Dispose runs, so a second Release does not dispose of the same web
    // request again.
    if (web) std::exchange(web, nullptr)->Dispose();
  }
};

GameNet::GameNet() {
  // Filled before the constructor's hot-fix runs. Each entry is a position from 1 to 32 that
  // AesKeyAndIV looks up.
  for (std::size_t i = 0; i < EncryptCodes.size(); ++i) EncryptCodes[i] = keel::build::kNetEncryptCodes[i];
  KEEL_HOTFIX_CTOR(GameNet, c_Hotfix0_ctor);
}

GameNet* GameNet::Instance() {
  KEEL_HOTFIX_STATIC(GameNet, Hotfix0_get_Instance);
  return instance_.Get();
}

void GameNet::OnWake() {
  instance_ = this;
  GetNode().KeepAcrossSceneLoads();
}

void GameNet::OnDestroy() {
  StopRequests();
  // Another GameNet may have taken the slot in its OnWake; its reference must survive this one's
  // end.
  if (instance_.Get() == this) instance_.Reset();
}

void GameNet::Init() {
  KEEL_HOTFIX(GameNet, Hotfix0_Init);
  isAbortAll = false;
  if (UIComUtilNetIndicator* indicator = Indicator()) indicator->Wait(false, "");
  if (GameConfigLoader* config = GameConfigLoader::Instance()) {
    ServerUrl = config->GetValue("server_url");
  } else {
    base::Log::Error(kDomain, "Init: there is no game configuration; the server URL stays {0}", ServerUrl);
  }
  if (!RemoteAuditServerUrl.empty()) {
    if (IsWebUrl(RemoteAuditServerUrl)) {
      ServerUrl = RemoteAuditServerUrl;
    } else {
      base::Log::Error(kDomain, "Init: the review server URL \"{0}\" is not http or https; it is not used",
                       RemoteAuditServerUrl);
    }
  }
  ApplySavedUrl();
  if (!HostServerUrl.empty()) ServerUrl = HostServerUrl;
}

void GameNet::ApplySavedUrl() {
  const std::shared_ptr<platform::PreferenceStore> prefs = platform::PreferenceStore::Current();
  if (!prefs || !prefs->HasKey("SaveUrl")) return;
  const std::string saved = prefs->GetString("SaveUrl");
  // The key is looked up in release builds too, so that a left-over preference shows up as a
  // warning instead of being passed over silently.
  if (!keel::build::kDevelopmentSwitches) {
    base::Log::Warning(kDomain, "Init: the preference \"SaveUrl\" is honoured in development builds only");
  } else if (!IsWebUrl(saved)) {
    base::Log::Error(kDomain, "Init: the preference \"SaveUrl\" \"{0}\" is not http or https; it is not used",
                     saved);
  } else {
    ServerUrl = saved;
  }
}

void GameNet::SendShort(int id, const std::string& messageName, const std::string& json, bool isSilent,
                        ReponseDelegate action) {
  KEEL_HOTFIX(GameNet, Hotfix0_SendShort, id, messageName, json, isSilent, action);
  // While the flag is set a request is dropped without a callback; Init or AbortAll(false) clears
  // it.
  if (isAbortAll) return;
  auto request = std::make_shared<Request>();
  request->id = id;
  request->messageName = messageName;
  request->json = json;
  request->isSilent = isSilent;
  request->action = std::move(action);
  // Listed before the routine starts, because Settle in IE_Send removes the entry at the end.
  // Should the routine end at once, as it can without a network, a later push would leave a
  // finished request in the list.
  running_.push_back(request);
  // Holds just the latest routine; StopRequests goes by the handle kept in each request.
  c = StartRoutine(IE_Send(request));
  request->routine = c;
}

void GameNet::AbortAll(bool isAbort) {
  KEEL_HOTFIX(GameNet, Hotfix0_AbortAll, isAbort);
  // Set before the requests stop, so SendShort lets nothing new in meanwhile. AbortAll(false) only
  // clears the flag and stops nothing.
  isAbortAll = isAbort;
  if (!isAbort) return;
  StopRequests();
  c = engine::RoutineHandle();
}

void GameNet::Dispose() {
  KEEL_HOTFIX(GameNet, Hotfix0_Dispose);
  // Unlike AbortAll(true), this leaves isAbortAll as it is, so new requests can follow if the flag
  // is clear.
  StopRequests();
  c = engine::RoutineHandle();
  if (UIComUtilNetIndicator* indicator = Indicator()) indicator->Clear();
}

bool GameNet::IsReachable() const {
  KEEL_HOTFIX(GameNet, Hotfix0_get_IsReachable);
  return GetWorld().App().Facts().reachability != engine::NetworkReachability::NotReachable;
}

void GameNet::StopRequests() {
  // The list is taken whole first: Settle removes its request from running_ when a routine stops,
  // which would otherwise change the list being walked here.
  const std::list<std::shared_ptr<Request>> stopping = std::exchange(running_, {});
  for (const std::shared_ptr<Request>& request : stopping) {
    StopRoutine(request->routine);
    // A routine that is running the caller's callback right now ends later; its holds go now.
    request->Release();
  }
}

// Hashes the decimal text of the time, such as "1700000000", into 32 hex digits. The IV is the
// first 16 of them. The key is 32 digits picked in the order of EncryptCodes: position 1 reads
// md5[0] and position 32 reads md5[31], so the table must stay within 1 to 32. Positions may
// repeat.
void GameNet::AesKeyAndIV(std::int64_t time, std::string& key, std::string& iv) const {
  KEEL_HOTFIX(GameNet, Hotfix0_AesKeyAndIV, time, key, iv);
  const std::string md5 = platform::Md5::Hex(base::ToBytes(std::to_string(time)));
  iv = md5.substr(0, 16);
  key.clear();
  for (const std::int32_t position : EncryptCodes) key += md5[static_cast<std::size_t>(position - 1)];
}

std::optional<std::string> GameNet::EncryptByTime(const std::string& str, std::int64_t time) const {
  KEEL_HOTFIX(GameNet, Hotfix0_EncryptByTime, str, time);
  std::string key, iv;
  AesKeyAndIV(time, key, iv);
  // Escapes first and enciphers second; Decipher undoes the two in reverse order and needs the
  // same time.
  return AesCrypto::Encrypt(net::detail::UrlEscape(str), key, iv);
}

std::optional<std::string> GameNet::DecryptByTime(const std::string& str, std::int64_t time) const {
  KEEL_HOTFIX(GameNet, Hotfix0_DecryptByTime, str, time);
  base::Result<std::optional<std::string>> plain = Decipher(str, time);
  if (!plain) {
    base::Log::Error(kDomain, "DecryptByTime: {0}", plain.Error());
    // A failure comes back as an empty string, not as an absent value. IE_Send calls Decipher
    // directly to tell the two apart.
    return std::string();
  }
  return *plain;
}

// Turns the exception of AesCrypto::Decrypt into a failed result, while text that deciphers to
// nothing is a success without a value. IE_Send reports the first as -3 and the second as -2.
base::Result<std::optional<std::string>> GameNet::Decipher(const std::string& str, std::int64_t time) const {
  std::string key, iv;
  AesKeyAndIV(time, key, iv);
  try {
    const std::optional<std::string> plain = AesCrypto::Decrypt(str, key, iv);
    if (!plain) return std::optional<std::string>();
    return std::optional<std::string>(net::detail::UrlUnescape(*plain));
  } catch (const AesCrypto::Error& error) {
    return base::Result<std::optional<std::string>>::Fail(error.what());
  }
}

// Takes the pointer by value, so the Request outlives the wait even after StopRequests has emptied
// the list.
engine::Routine GameNet::IE_Send(std::shared_ptr<Request> request) {
  // Runs when the routine ends and when it is stopped.
  struct Settle {
    GameNet& net;
    std::shared_ptr<Request> request;
    ~Settle() {
      request->Release();
      // Compares pointers, so only this request goes; after StopRequests there is nothing left to
      // find.
      net.running_.remove(request);
    }
  } settle{*this, request};

  request->Hold();
  if (!IsReachable()) {
    AnalyticsTools::Instance().Track("init_notnet");
    // The hold ends before the callback, so the caller's code does not run with the indicator
    // still waiting for this request.
    request->LetGoOfIndicator();
    Deliver(*request, false, net::detail::NetErrorJson(-1, "当前无网络"));
    co_return;
  }
  // Mode and time are fixed once per request: the reply must be deciphered with the values it was
  // sent under, even if the configuration changes or seconds pass during the wait.
  request->encrypted = GameConst::IsNetEncrypt;
  request->time = TimeUtil::time();
  std::string url;
  std::string body;
  if (request->encrypted) {
    // The time goes along as _t because key and IV derive from it. Nothing is put between the
    // server URL and the message name: "login" at 1700000000 ends the URL in
    // "login?_t=1700000000".
    url = base::Format("{0}{1}?_t={2}", ServerUrl, request->messageName, request->time);
    // An empty or blank text enciphers to nothing; it travels as an empty part.
    body = EncryptByTime(request->json, request->time).value_or("");
  } else {
    url = base::Format("{0}{1}", ServerUrl, request->messageName);
    body = request->json;
  }
  platform::WebForm form;
  form.Add(kPartName, base::ToBytes(body), kPartType);
  request->web = platform::WebRequest::Post(url, std::move(form));
  request->web->SetTimeout(timeout);
  co_await request->web->Send();

  request->LetGoOfIndicator();
  // A script can set isAbortAll as a field, which stops no routine; the reply is then dropped here
  // without a callback.
  if (isAbortAll) co_return;
  const platform::WebRequest& web = *request->web;
  if (!web.Succeeded()) {
    Deliver(*request, false, net::detail::NetErrorJson(-3, web.Error()));
    co_return;
  }
  const std::string text = web.Text();
  std::optional<std::string> reply;
  if (text.empty()) {
    reply = std::nullopt;
  } else if (!request->encrypted) {
    reply = net::detail::UrlUnescape(text);
  } else if (Hotfix0_DecryptByTime.IsFilled()) {
    // A script's replacement of DecryptByTime deciphers the replies too.
    reply = DecryptByTime(text, request->time);
  } else {
    base::Result<std::optional<std::string>> plain = Decipher(text, request->time);
    if (!plain) {
      base::Log::Error(kDomain, "the reply to {0} does not decipher: {1}", request->messageName,
                       plain.Error());
      Deliver(*request, false, net::detail::NetErrorJson(-3, plain.Error()));
      co_return;
    }
    reply = *plain;
  }
  // Only an absent reply becomes -2; a present one counts as success whatever its text holds.
  if (reply) {
    Deliver(*request, true, *reply);
  } else {
    Deliver(*request, false, net::detail::NetErrorJson(-2, "请求到空数据"));
  }
}

void GameNet::Deliver(const Request& request, bool isSuccess, const std::string& responseJson) const {
  // The id, name and JSON go back with the outcome, so a caller can match replies that arrive in
  // another order than the requests.
  if (request.action) request.action(isSuccess, responseJson, request.id, request.messageName, request.json);
}
