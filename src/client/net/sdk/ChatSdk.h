// The instant-messaging chat SDK as the client calls it. Answers may come on the SDK's own threads; the
// client hands them over to the main thread. The host makes one SDK current; the headless build's fake
// is in headless/.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sdk {

// (code, desc, json, userData) of one answer.
using ChatAnswer = std::function<void(int, const std::string&, const std::string&, const std::string&)>;

struct ChatConfig {
  std::string configPath;  // empty: the SDK's default
  std::string logPath;
  bool log = false;
};

struct ChatMessageListQuery {
  std::uint32_t count = 0;
  std::string lastMessageId;  // empty: from the newest
  bool roaming = true;        // the server's history, not only the local one
};

struct ChatTextMessage {
  std::string content;
  bool onlineOnly = false;
  bool needReadReceipt = false;
};

class ChatSdk {
 public:
  virtual ~ChatSdk() = default;

  // Null when the host set none.
  static ChatSdk* Current();
  static void SetCurrent(ChatSdk* chat);

  // Each returns the SDK's result code of the call; the answer, if any, comes later.
  virtual int Init(std::uint64_t appId, const ChatConfig& config) = 0;
  virtual int GetLoginStatus() = 0;
  virtual int GetMessageList(const std::string& convId, int convType, const ChatMessageListQuery& query,
                             ChatAnswer answer) = 0;
  // `messagesJson` is a JSON list of messages as GetMessageList answers them.
  virtual int SendMessageReadReceipts(const std::string& messagesJson, ChatAnswer answer) = 0;
  // The new message's id goes into `messageId`, of at most `messageIdCapacity` bytes.
  virtual int SendMessage(const std::string& convId, int convType, const ChatTextMessage& message,
                          std::string& messageId, std::size_t messageIdCapacity, ChatAnswer answer) = 0;
  virtual int GetUserStatus(const std::vector<std::string>& ids, ChatAnswer answer) = 0;
  virtual int SubscribeUserStatus(const std::vector<std::string>& ids, ChatAnswer answer) = 0;
  virtual int UnsubscribeUserStatus(const std::vector<std::string>& ids, ChatAnswer answer) = 0;
};

}  // namespace sdk
