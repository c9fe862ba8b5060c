// The scripts' calls to the instant-messaging chat SDK. The SDK answers on its own threads; each answer
// is queued and handed to the script's callback on the main thread, in the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ChatSDKBridge {
 public:
  // (code, desc, msgData, user_data) as the SDK gave them.
  using ChatSDKBridgeCallback =
      std::function<void(int, const std::string&, const std::string&, const std::string&)>;

  // Each returns the SDK's result code, or -1, logged, when there is no chat SDK. A null callback
  // drops the answer.
  static int Init(std::int64_t appid, bool log);
  static int GetLoginStatus();
  // With isReadReceipts, the answer's messages get read receipts before the callback runs.
  static int MsgGetMsgList(const std::string& conv_id, int conv_type, std::uint32_t count,
                           ChatSDKBridgeCallback callback, bool isReadReceipts);
  // -1 when the text is no JSON list of at least one message.
  static int MsgSendMessageReadReceipts(const std::string& callbackData);
  static int MsgSendMessage(const std::string& conv_id, int conv_type, const std::string& content,
                            ChatSDKBridgeCallback callback);
  static int GetUserStatus(const std::vector<std::string>& identifiers, ChatSDKBridgeCallback callback);
  static int SubscribeUserStatus(const std::vector<std::string>& identifiers, ChatSDKBridgeCallback callback);
  static int UnsubscribeUserStatus(const std::vector<std::string>& identifiers,
                                   ChatSDKBridgeCallback callback);

  KEEL_HOTFIX_SLOT(Hotfix0_Init, int(std::int64_t, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLoginStatus, int());
  KEEL_HOTFIX_SLOT(Hotfix0_MsgGetMsgList,
                   int(const std::string&, int, std::uint32_t, ChatSDKBridgeCallback, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_MsgSendMessageReadReceipts, int(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_MsgSendMessage,
                   int(const std::string&, int, const std::string&, ChatSDKBridgeCallback));
  KEEL_HOTFIX_SLOT(Hotfix0_GetUserStatus, int(const std::vector<std::string>&, ChatSDKBridgeCallback));
  KEEL_HOTFIX_SLOT(Hotfix0_SubscribeUserStatus, int(const std::vector<std::string>&, ChatSDKBridgeCallback));
  KEEL_HOTFIX_SLOT(Hotfix0_UnsubscribeUserStatus,
                   int(const std::vector<std::string>&, ChatSDKBridgeCallback));
};

void RegisterChatSDKBridgeBindings(script::Binder& binder);
