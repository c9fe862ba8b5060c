/*
 * Exposes the chat bridge to scripts as static functions only, so a script calls it without
 * creating an object.
 */
#include <string>
#include <vector>

#include "client/net/ChatSDKBridge.h"
#include "script/Class.h"

void RegisterChatSDKBridgeBindings(script::Binder& binder) {
  using C = ChatSDKBridge;
  // Both types occur in the bridge's hotfix slots: the callback in those of the calls that answer
  // later, the string list in the user status ones.
  binder.AddHotfixType<C::ChatSDKBridgeCallback>();
  binder.AddHotfixType<std::vector<std::string>>();
  script::Class<C>(binder, "ChatSDKBridge")
      .StaticFunction("Init", &C::Init)
      .StaticFunction("GetLoginStatus", &C::GetLoginStatus)
      .StaticFunction("MsgGetMsgList", &C::MsgGetMsgList)
      .StaticFunction("MsgSendMessageReadReceipts", &C::MsgSendMessageReadReceipts)
      .StaticFunction("MsgSendMessage", &C::MsgSendMessage)
      .StaticFunction("GetUserStatus", &C::GetUserStatus)
      .StaticFunction("SubscribeUserStatus", &C::SubscribeUserStatus)
      .StaticFunction("UnsubscribeUserStatus", &C::UnsubscribeUserStatus);
}
