// The chat bridge against the chat SDK fake, whose answers come from its own thread: they reach the
// callbacks on the main thread, in a later frame, with read receipts sent first when asked for.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ClientStatics.h"
#include "client/net/ChatSDKBridge.h"
#include "client/net/sdk/headless/ChatSdkFake.h"
#include "platform/json/Json.h"

namespace keel::test {
namespace {

// One answer as the callback received it, with the thread the callback ran on.
struct ChatAnswer {
  int code = 0;
  std::string desc;
  std::string json;
  std::thread::id thread;
};

class ChatSDKBridgeTest : public ClientTest {
 protected:
  ChatSDKBridgeTest() { sdk::ChatSdk::SetCurrent(&chat); }
  // Unregisters the fake in the destructor body, which runs before the chat member is destroyed,
  // so the current SDK does not point to a dead object.
  ~ChatSDKBridgeTest() override { sdk::ChatSdk::SetCurrent(nullptr); }

  // Records the thread that runs the callback, not the one that produced the answer. The fourth
  // argument is dropped.
  ChatSDKBridge::ChatSDKBridgeCallback Recorder() {
    return [this](int code, const std::string& desc, const std::string& json, const std::string&) {
      answers.push_back({code, desc, json, std::this_thread::get_id()});
    };
  }
  // Waits by the clock and not by a number of frames, because the answers come from another thread
  // at its own pace. Step() delivers what has arrived, and the yield lets that thread run. Returns
  // false after five seconds.
  bool PumpUntil(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answers.size() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::yield();
    }
    return true;
  }

  sdk::ChatSdkFake chat;
  std::vector<ChatAnswer> answers;
};

TEST_F(ChatSDKBridgeTest, AnswersArriveOnTheMainThreadInALaterFrame) {
  EXPECT_EQ(ChatSDKBridge::Init(1400012345, true), 0);
  EXPECT_EQ(chat.InitAppId(), 1400012345u);
  EXPECT_TRUE(chat.InitConfig().log);
  EXPECT_TRUE(chat.InitConfig().configPath.empty());

  EXPECT_EQ(ChatSDKBridge::MsgSendMessage("guild-1", 2, "hello 你好", Recorder()), 0);
  // The 0 above only says that the request was accepted. No frame has passed, so the answer cannot
  // have been delivered even if the fake already has it.
  EXPECT_TRUE(answers.empty());
  ASSERT_TRUE(PumpUntil(1));

  EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
  EXPECT_NE(answers[0].thread, chat.AnswerThread());
  EXPECT_EQ(answers[0].code, 0);
  const auto message = platform::Json::Parse(answers[0].json);
  ASSERT_TRUE(message.Ok());
  EXPECT_EQ(message->Find("text")->StringValue(), "hello 你好");
  EXPECT_FALSE(*message->Find("needReadReceipt")->AsBool());
  EXPECT_FALSE(*message->Find("onlineOnly")->AsBool());
}

TEST_F(ChatSDKBridgeTest, MessageListSendsReadReceiptsBeforeTheCallback) {
  ChatSDKBridge::MsgSendMessage("guild-1", 2, "one", nullptr);
  ChatSDKBridge::MsgSendMessage("guild-1", 2, "two", nullptr);
  std::set<std::string> receiptsAtCallback;
  ChatSDKBridge::MsgGetMsgList(
      "guild-1", 2, 20,
      [&](int code, const std::string&, const std::string& json, const std::string&) {
        // The receipts are read inside the callback, because looking after the pump would not show
        // that they were sent first.
        receiptsAtCallback = chat.ReadReceipts();
        answers.push_back({code, "", json, std::this_thread::get_id()});
      },
      true);
  ASSERT_TRUE(PumpUntil(1));

  const auto list = platform::Json::Parse(answers[0].json);
  ASSERT_TRUE(list.Ok() && list->IsArray());
  EXPECT_EQ(list->Size(), 2u);
  // The list comes newest first: "two" was sent last and stands at index 0.
  EXPECT_EQ(list->Items()[0].Find("text")->StringValue(), "two");
  EXPECT_EQ(receiptsAtCallback, (std::set<std::string>{"msg-1", "msg-2"}));
  ASSERT_EQ(chat.ListQueries().size(), 1u);
  EXPECT_EQ(chat.ListQueries()[0].count, 20u);
  EXPECT_TRUE(chat.ListQueries()[0].roaming);
  EXPECT_TRUE(chat.ListQueries()[0].lastMessageId.empty());
}

TEST_F(ChatSDKBridgeTest, ReadReceiptsNeedAtLeastOneMessage) {
  EXPECT_EQ(ChatSDKBridge::MsgSendMessageReadReceipts(""), -1);
  EXPECT_EQ(ChatSDKBridge::MsgSendMessageReadReceipts("[]"), -1);
  // A single object is refused too, as the ids must come in an array. The set checked at the end
  // holds only m-9, so this "m" did not get through.
  EXPECT_EQ(ChatSDKBridge::MsgSendMessageReadReceipts(R"({"msgId":"m"})"), -1);
  EXPECT_EQ(ChatSDKBridge::MsgSendMessageReadReceipts(R"([{"msgId":"m-9"}])"), 0);
  EXPECT_EQ(chat.ReadReceipts(), std::set<std::string>{"m-9"});
}

TEST_F(ChatSDKBridgeTest, UserStatusCallsPassTheIdsAndFailuresPassTheCode) {
  ChatSDKBridge::SubscribeUserStatus({"u1", "u2"}, Recorder());
  // Set before the request it is meant for, since it applies to the next GetUserStatus call. The
  // subscription is answered first, so the failure is at index 1.
  chat.FailNext("GetUserStatus", 6014, "not logged in");
  ChatSDKBridge::GetUserStatus({"u1"}, Recorder());
  ASSERT_TRUE(PumpUntil(2));

  EXPECT_EQ(chat.Subscribed(), (std::set<std::string>{"u1", "u2"}));
  EXPECT_EQ(answers[1].code, 6014);
  EXPECT_EQ(answers[1].desc, "not logged in");
  // Needs no pump and no callback: the fake's set has changed by the time the call returns.
  ChatSDKBridge::UnsubscribeUserStatus({"u1"}, nullptr);
  EXPECT_EQ(chat.Subscribed(), std::set<std::string>{"u2"});
}

TEST_F(ChatSDKBridgeTest, WithoutAChatSdkCallsFailLogged) {
  sdk::ChatSdk::SetCurrent(nullptr);
  EXPECT_EQ(ChatSDKBridge::GetLoginStatus(), -1);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "ChatSDKBridge: GetLoginStatus: there is no chat SDK"));
}

}  // namespace
}  // namespace keel::test
