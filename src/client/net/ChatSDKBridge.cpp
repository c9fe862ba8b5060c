/*
 * Passes script calls on to the chat SDK and brings its answers back to the main thread. Each
 * method fetches the SDK through Chat() and gives up with -1 when there is none. A method that
 * takes a callback wraps it with OnMainThread; the wrapper runs on the SDK's thread and only posts
 * to a mailbox, which later runs the callback. The bridge keeps no state of its own between calls.
 */
#include "client/net/ChatSDKBridge.h"

#include "base/Log.h"
#include "client/net/detail/MainThreadMailbox.h"
#include "client/net/sdk/ChatSdk.h"
#include "platform/json/Json.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ChatSDKBridge, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(ChatSDKBridge, Hotfix0_GetLoginStatus);
KEEL_REGISTER_HOTFIX(ChatSDKBridge, Hotfix0_MsgGetMsgList);
KEEL_REGISTER_HOTFIX(ChatSDKBridge, Hotfix0_MsgSendMessageReadReceipts);
KEEL_REGISTER_HOTFIX(ChatSDKBridge, Hotfix0_MsgSendMessage);
KEEL_REGISTER_HOTFIX(ChatSDKBridge, Hotfix0_GetUserStatus);
KEEL_REGISTER_HOTFIX(ChatSDKBridge, Hotfix0_SubscribeUserStatus);
KEEL_REGISTER_HOTFIX(ChatSDKBridge, Hotfix0_UnsubscribeUserStatus);

namespace {

constexpr const char* kDomain = "ChatSDKBridge";
constexpr int kNoSdk = -1;
constexpr std::size_t kMessageIdCapacity = 128;

sdk::ChatSdk* Chat(const char* call) {
  sdk::ChatSdk* chat = sdk::ChatSdk::Current();
  if (chat == nullptr) base::Log::Error(kDomain, "{0}: there is no chat SDK", call);
  return chat;
}

// The SDK's answer, moved to the main thread; `before` runs there first with the answer's data.
sdk::ChatAnswer OnMainThread(ChatSDKBridge::ChatSDKBridgeCallback callback,
                             std::function<void(const std::string&)> before = nullptr) {
  // With nothing to run, the SDK gets a null answer. A null callback alone is not enough for that:
  // MsgGetMsgList may still have receipts to send.
  if (!callback && !before) return nullptr;
  // Taken now, during the script's call, because the function returned below runs later on an SDK
  // thread.
  auto mailbox = net::detail::MainThreadMailbox::ForCurrentWorld();
  return [mailbox, callback = std::move(callback), before = std::move(before)](
             int code, const std::string& desc, const std::string& json, const std::string& userData) {
    // Everything is captured by value: the strings are references that need not outlive the SDK's
    // call, and this body runs after it.
    mailbox->Post([callback, before, code, desc, json, userData] {
      if (before) before(json);
      if (callback) callback(code, desc, json, userData);
    });
  };
}

}  // namespace

int ChatSDKBridge::Init(std::int64_t appid, bool log) {
  KEEL_HOTFIX_STATIC(ChatSDKBridge, Hotfix0_Init, appid, log);
  sdk::ChatSdk* chat = Chat("Init");
  if (chat == nullptr) return kNoSdk;
  sdk::ChatConfig config;
  config.log = log;
  // Scripts pass a signed number and the SDK takes an unsigned one; the cast wraps modulo 2^64, so
  // -1 would become 18446744073709551615.
  return chat->Init(static_cast<std::uint64_t>(appid), config);
}

int ChatSDKBridge::GetLoginStatus() {
  KEEL_HOTFIX_STATIC(ChatSDKBridge, Hotfix0_GetLoginStatus);
  sdk::ChatSdk* chat = Chat("GetLoginStatus");
  return chat == nullptr ? kNoSdk : chat->GetLoginStatus();
}

int ChatSDKBridge::MsgGetMsgList(const std::string& conv_id, int conv_type, std::uint32_t count,
                                 ChatSDKBridgeCallback callback, bool isReadReceipts) {
  // The macro is given callback, so it has to come before the std::move below empties it.
  KEEL_HOTFIX_STATIC(ChatSDKBridge, Hotfix0_MsgGetMsgList, conv_id, conv_type, count, callback,
                     isReadReceipts);
  sdk::ChatSdk* chat = Chat("MsgGetMsgList");
  if (chat == nullptr) return kNoSdk;
  sdk::ChatMessageListQuery query;
  query.count = count;
  query.roaming = true;
  std::function<void(const std::string&)> receipts;
  // Its result code is dropped, so a failed receipt does not keep the caller's callback from
  // running. An answer of "[]" holds no message, and nothing is sent for it.
  if (isReadReceipts) receipts = [](const std::string& json) { MsgSendMessageReadReceipts(json); };
  return chat->GetMessageList(conv_id, conv_type, query,
                              OnMainThread(std::move(callback), std::move(receipts)));
}

int ChatSDKBridge::MsgSendMessageReadReceipts(const std::string& callbackData) {
  KEEL_HOTFIX_STATIC(ChatSDKBridge, Hotfix0_MsgSendMessageReadReceipts, callbackData);
  const base::Result<platform::Json> messages = platform::Json::Parse(callbackData);
  // Tested before the SDK is looked up, and refused without a log line. "{}" is valid JSON but no
  // array, so it gives -1 as well.
  if (!messages || !messages->IsArray() || messages->Size() == 0) return -1;
  sdk::ChatSdk* chat = Chat("MsgSendMessageReadReceipts");
  // The text goes on as it came; the parsed form serves only for the check above. The null means
  // that no answer is wanted.
  return chat == nullptr ? kNoSdk : chat->SendMessageReadReceipts(callbackData, nullptr);
}

int ChatSDKBridge::MsgSendMessage(const std::string& conv_id, int conv_type, const std::string& content,
                                  ChatSDKBridgeCallback callback) {
  KEEL_HOTFIX_STATIC(ChatSDKBridge, Hotfix0_MsgSendMessage, conv_id, conv_type, content, callback);
  sdk::ChatSdk* chat = Chat("MsgSendMessage");
  if (chat == nullptr) return kNoSdk;
  sdk::ChatTextMessage message;
  message.content = content;
  std::string messageId;
  // No `before` step is given here or in the status calls below, so a null callback gives the SDK
  // a null answer.
  return chat->SendMessage(conv_id, conv_type, message, messageId, kMessageIdCapacity,
                           OnMainThread(std::move(callback)));
}

int ChatSDKBridge::GetUserStatus(const std::vector<std::string>& identifiers,
                                 ChatSDKBridgeCallback callback) {
  KEEL_HOTFIX_STATIC(ChatSDKBridge, Hotfix0_GetUserStatus, identifiers, callback);
  sdk::ChatSdk* chat = Chat("GetUserStatus");
  return chat == nullptr ? kNoSdk : chat->GetUserStatus(identifiers, OnMainThread(std::move(callback)));
}

int ChatSDKBridge::SubscribeUserStatus(const std::vector<std::string>& identifiers,
                                       ChatSDKBridgeCallback callback) {
  KEEL_HOTFIX_STATIC(ChatSDKBridge, Hotfix0_SubscribeUserStatus, identifiers, callback);
  sdk::ChatSdk* chat = Chat("SubscribeUserStatus");
  return chat == nullptr ? kNoSdk : chat->SubscribeUserStatus(identifiers, OnMainThread(std::move(callback)));
}

int ChatSDKBridge::UnsubscribeUserStatus(const std::vector<std::string>& identifiers,
                                         ChatSDKBridgeCallback callback) {
  KEEL_HOTFIX_STATIC(ChatSDKBridge, Hotfix0_UnsubscribeUserStatus, identifiers, callback);
  sdk::ChatSdk* chat = Chat("UnsubscribeUserStatus");
  return chat == nullptr ? kNoSdk
                         : chat->UnsubscribeUserStatus(identifiers, OnMainThread(std::move(callback)));
}
