// The chat SDK of the headless build: conversations held in memory, and every answer delivered from the
// fake's own thread after a delay, as the real SDK does, so that the client's hand-over to the main
// thread is exercised. A test can make the next call of an operation fail. Thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "client/net/sdk/ChatSdk.h"

namespace sdk {

class ChatSdkFake : public ChatSdk {
 public:
  explicit ChatSdkFake(std::chrono::milliseconds answerDelay = std::chrono::milliseconds(5));
  ~ChatSdkFake() override;

  int Init(std::uint64_t appId, const ChatConfig& config) override;
  int GetLoginStatus() override;
  int GetMessageList(const std::string& convId, int convType, const ChatMessageListQuery& query,
                     ChatAnswer answer) override;
  int SendMessageReadReceipts(const std::string& messagesJson, ChatAnswer answer) override;
  int SendMessage(const std::string& convId, int convType, const ChatTextMessage& message,
                  std::string& messageId, std::size_t messageIdCapacity, ChatAnswer answer) override;
  int GetUserStatus(const std::vector<std::string>& ids, ChatAnswer answer) override;
  int SubscribeUserStatus(const std::vector<std::string>& ids, ChatAnswer answer) override;
  int UnsubscribeUserStatus(const std::vector<std::string>& ids, ChatAnswer answer) override;

  // The next answer of the operation ("GetMessageList", "SendMessage", ...) carries this code and text.
  void FailNext(const std::string& operation, int code, std::string desc);
  void SetLoginStatus(int status);

  // What the client asked for, for the tests.
  std::uint64_t InitAppId() const;
  ChatConfig InitConfig() const;
  std::vector<ChatMessageListQuery> ListQueries() const;
  std::set<std::string> ReadReceipts() const;
  std::set<std::string> Subscribed() const;
  // The thread the answers come from.
  std::thread::id AnswerThread() const { return worker_.get_id(); }

 private:
  struct Pending {
    std::chrono::steady_clock::time_point due;
    std::function<void()> deliver;
  };
  struct Message {
    std::string id;
    std::string text;
    bool onlineOnly = false;
    bool needReadReceipt = false;
  };

  // Queues the answer of `operation`, or the failure a test set for it.
  void Answer(const std::string& operation, ChatAnswer answer, std::string json);
  void Run();
  std::string MessageJson(const std::string& convId, int convType, const Message& message) const;

  const std::chrono::milliseconds delay_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Pending> pending_;
  bool stopping_ = false;

  std::uint64_t appId_ = 0;
  ChatConfig config_;
  int loginStatus_ = 0;
  std::uint64_t lastMessageId_ = 0;
  std::map<std::string, std::vector<Message>> conversations_;
  std::vector<ChatMessageListQuery> listQueries_;
  std::set<std::string> readReceipts_;
  std::set<std::string> subscribed_;
  std::map<std::string, std::pair<int, std::string>> failures_;
  std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace sdk
