/*
 * Imitates a chat service in memory and answers from a worker thread. Each operation updates its
 * state under one mutex, then calls Answer, which queues a callback with a due time. Run waits for
 * the front entry to fall due and delivers it with the mutex released. FailNext stores a failure
 * that the next queued answer of that operation consumes. Destruction stops the worker and joins
 * it.
 */
#include "client/net/sdk/headless/ChatSdkFake.h"

#include <algorithm>

#include "platform/json/Json.h"

namespace sdk {
namespace {

// Gives every id the same status, in the order asked; an empty list of ids yields an empty array.
platform::Json StatusList(const std::vector<std::string>& ids, int status) {
  platform::Json list = platform::Json::Array();
  for (const std::string& id : ids)
    list.Push(platform::Json::Object().Set("userId", id).Set("status", status));
  return list;
}

}  // namespace

ChatSdkFake::ChatSdkFake(std::chrono::milliseconds answerDelay)
    : delay_(answerDelay), worker_(&ChatSdkFake::Run, this) {}

// The flag is set under the mutex so that the worker cannot miss it between its check and its
// wait. The join lets a running callback finish, so the fake must not be destroyed from inside
// one. Answers still queued when the worker sees the flag are dropped.
ChatSdkFake::~ChatSdkFake() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ChatSdkFake::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (pending_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // Being woken before the due time, by a new answer, a stop or a spurious wake-up, goes back to
    // the loop head to check the state again.
    if (wake_.wait_until(lock, pending_.front().due) == std::cv_status::no_timeout) continue;
    if (pending_.empty() || std::chrono::steady_clock::now() < pending_.front().due) continue;
    // The entry is taken out of the queue before unlocking. Delivering without the mutex lets the
    // callback call the fake again; holding it would deadlock.
    std::function<void()> deliver = std::move(pending_.front().deliver);
    pending_.pop_front();
    lock.unlock();
    deliver();
    lock.lock();
  }
}

// The caller must hold the mutex. Without a callback nothing is queued, and a failure set for the
// operation stays for a later call.
void ChatSdkFake::Answer(const std::string& operation, ChatAnswer answer, std::string json) {
  if (!answer) return;
  int code = 0;
  std::string desc = "OK";
  // A failure replaces code, text and JSON of one answer and is then removed. The operation itself
  // has already taken effect and still returns 0: a failed SendMessage leaves its message in the
  // conversation.
  if (auto failure = failures_.find(operation); failure != failures_.end()) {
    std::tie(code, desc) = failure->second;
    json.clear();
    failures_.erase(failure);
  }
  // Every entry gets the same delay and is added under the mutex, so the queue is in due order and
  // Run need only watch the front.
  pending_.push_back({std::chrono::steady_clock::now() + delay_,
                      [answer = std::move(answer), code, desc = std::move(desc), json = std::move(json)] {
                        answer(code, desc, json, "");
                      }});
  wake_.notify_all();
}

int ChatSdkFake::Init(std::uint64_t appId, const ChatConfig& config) {
  std::lock_guard lock(mutex_);
  appId_ = appId;
  config_ = config;
  return 0;
}

int ChatSdkFake::GetLoginStatus() {
  std::lock_guard lock(mutex_);
  return loginStatus_;
}

std::string ChatSdkFake::MessageJson(const std::string& convId, int convType, const Message& message) const {
  return platform::Json::Object()
      .Set("msgId", message.id)
      .Set("convId", convId)
      .Set("convType", convType)
      .Set("text", message.text)
      .Set("onlineOnly", message.onlineOnly)
      .Set("needReadReceipt", message.needReadReceipt)
      .ToJson();
}

int ChatSdkFake::GetMessageList(const std::string& convId, int convType, const ChatMessageListQuery& query,
                                ChatAnswer answer) {
  std::lock_guard lock(mutex_);
  listQueries_.push_back(query);
  // Asking for an unknown conversation creates an empty one, and the answer is an empty list.
  const std::vector<Message>& messages = conversations_[convId];
  platform::Json list = platform::Json::Array();
  const std::size_t count = std::min<std::size_t>(query.count, messages.size());
  for (std::size_t i = 0; i < count; ++i) {
    // Walks back from the newest message: with 5 stored and a count of 2, it takes indices 4 and
    // 3.
    const Message& message = messages[messages.size() - 1 - i];
    // Parsing the text again puts an object in the list; pushing the text itself would add a
    // string.
    list.Push(*platform::Json::Parse(MessageJson(convId, convType, message)));
  }
  Answer("GetMessageList", std::move(answer), list.ToJson());
  return 0;
}

int ChatSdkFake::SendMessageReadReceipts(const std::string& messagesJson, ChatAnswer answer) {
  const base::Result<platform::Json> messages = platform::Json::Parse(messagesJson);
  // Malformed JSON or anything but an array is refused at once: no receipt is stored and the
  // callback never runs.
  if (!messages || !messages->IsArray()) return -1;
  std::lock_guard lock(mutex_);
  for (const platform::Json& message : messages->Items()) {
    // Entries without a text msgId are skipped, and the others still count.
    if (const platform::Json* id = message.Find("msgId"); id != nullptr && id->IsString()) {
      readReceipts_.insert(id->StringValue());
    }
  }
  Answer("SendMessageReadReceipts", std::move(answer), "");
  return 0;
}

int ChatSdkFake::SendMessage(const std::string& convId, int convType, const ChatTextMessage& message,
                             std::string& messageId, std::size_t messageIdCapacity, ChatAnswer answer) {
  std::lock_guard lock(mutex_);
  // The counter is shared by all conversations and rises before use, so the first id is "msg-1".
  Message sent{"msg-" + std::to_string(++lastMessageId_), message.content, message.onlineOnly,
               message.needReadReceipt};
  // Only the caller's copy is cut to the capacity: with 3 it gets "msg", while the stored message
  // and the answer keep the full id.
  messageId = sent.id.substr(0, messageIdCapacity);
  conversations_[convId].push_back(sent);
  Answer("SendMessage", std::move(answer), MessageJson(convId, convType, sent));
  return 0;
}

int ChatSdkFake::GetUserStatus(const std::vector<std::string>& ids, ChatAnswer answer) {
  std::lock_guard lock(mutex_);
  Answer("GetUserStatus", std::move(answer), StatusList(ids, 1).ToJson());
  return 0;
}

int ChatSdkFake::SubscribeUserStatus(const std::vector<std::string>& ids, ChatAnswer answer) {
  std::lock_guard lock(mutex_);
  subscribed_.insert(ids.begin(), ids.end());
  Answer("SubscribeUserStatus", std::move(answer), StatusList(ids, 1).ToJson());
  return 0;
}

int ChatSdkFake::UnsubscribeUserStatus(const std::vector<std::string>& ids, ChatAnswer answer) {
  std::lock_guard lock(mutex_);
  // Erasing an id that was not subscribed does nothing, so repeated calls are harmless.
  for (const std::string& id : ids) subscribed_.erase(id);
  Answer("UnsubscribeUserStatus", std::move(answer), "");
  return 0;
}

void ChatSdkFake::FailNext(const std::string& operation, int code, std::string desc) {
  std::lock_guard lock(mutex_);
  // One failure is kept per operation: a second call before the next answer replaces the first
  // instead of queueing behind it.
  failures_[operation] = {code, std::move(desc)};
}

void ChatSdkFake::SetLoginStatus(int status) {
  std::lock_guard lock(mutex_);
  loginStatus_ = status;
}

std::uint64_t ChatSdkFake::InitAppId() const {
  std::lock_guard lock(mutex_);
  return appId_;
}
ChatConfig ChatSdkFake::InitConfig() const {
  std::lock_guard lock(mutex_);
  return config_;
}
// Returns a copy made under the mutex, so a test can inspect it while the worker and other callers
// go on.
std::vector<ChatMessageListQuery> ChatSdkFake::ListQueries() const {
  std::lock_guard lock(mutex_);
  return listQueries_;
}
std::set<std::string> ChatSdkFake::ReadReceipts() const {
  std::lock_guard lock(mutex_);
  return readReceipts_;
}
std::set<std::string> ChatSdkFake::Subscribed() const {
  std::lock_guard lock(mutex_);
  return subscribed_;
}

}  // namespace sdk
