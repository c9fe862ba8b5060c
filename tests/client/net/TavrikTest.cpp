// The publisher SDK front: the answer table, the boot hand-off, the retry of a failed initialisation,
// the dummy plug-in's synchronous chain and the device plug-in through the headless Java bridge.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/net/Tavrik.h"
#include "client/net/TavrikAndroid.h"
#include "client/net/TavrikDummy.h"
#include "client/net/bridge/headless/HeadlessJavaBridge.h"
#include "client/net/bridge/headless/PublisherSdkStandIn.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

// A plug-in that writes down what Tavrik asked of it.
class RecordingPlugin : public TavrikSDKBase {
 public:
  // Each call is stored as one plain string in the order it came, so a single vector comparison
  // checks both which methods ran and in what order.
  std::vector<std::string> calls;
  // The second argument is left unnamed and is not recorded; only the game id shows in the entry,
  // as in "InitSDK 207".
  void InitSDK(const std::string& gameid, const std::string&) override {
    calls.push_back("InitSDK " + gameid);
  }
  void UpdateCheckVerion() override { calls.push_back("UpdateCheckVerion"); }
};

class TavrikTest : public ClientTest {
 protected:
  // Puts a real Tavrik component on a node and hooks both of its outlets: answers collects the
  // JSON handed to the scripts, and released counts how often the boot was let go. Both lambdas
  // capture this, and the boot release is static, so the destructor has to detach it.
  TavrikTest() {
    engine::Node& node = world().CreateNode("Tavrik");
    tavrik = node.AddComponent<Tavrik>();
    tavrik->SetCallback([this](const std::string& json) { answers.push_back(json); });
    Tavrik::SetBootRelease([this] { ++released; });
  }
  // The plug-in and the boot release are static and outlive this object. If the release stayed
  // set, a later call would write to the released member of a destroyed fixture.
  ~TavrikTest() override {
    Tavrik::SDKPlugin.reset();
    Tavrik::SetBootRelease(nullptr);
  }
  // Replaces the static plug-in, so it must run before the first answer is fed in. The caller gets
  // a shared pointer of its own and can read the calls whatever happens to SDKPlugin.
  std::shared_ptr<RecordingPlugin> UseRecordingPlugin() {
    auto plugin = std::make_shared<RecordingPlugin>();
    Tavrik::SDKPlugin = plugin;
    return plugin;
  }

  Tavrik* tavrik = nullptr;
  std::vector<std::string> answers;
  int released = 0;
};

// One row: the answers are fed in order, and the fields after them give the state expected once
// the last one has been handled.
struct AnswerCase {
  const char* name;
  // The value of ParamAudit before the first answer. With 1 here and no P1 in the init answer, the
  // audit flag must still end up true.
  int paramAuditBefore;
  std::vector<std::string> answers;
  std::vector<std::string> pluginCalls;
  bool audit;
  int released;
  bool quits;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of AnswerCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class TavrikAnswerTest : public TavrikTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TavrikAnswerTest, AnswersActAndAllReachTheScripts) {
  const AnswerCase& c = GetParam();
  auto plugin = UseRecordingPlugin();
  tavrik->ParamAudit = c.paramAuditBefore;

  // The answers go straight into the entry point that takes the JSON, with no frame stepped in
  // between, so every expected effect must come about inside the call.
  for (const std::string& answer : c.answers) tavrik->VZSDKCallBackJson(answer);

  // Whole vectors are compared, so a row with an empty list also proves that the plug-in was not
  // called at all.
  EXPECT_EQ(plugin->calls, c.pluginCalls);
  EXPECT_EQ(GameConst::IsAudit, c.audit);
  EXPECT_EQ(released, c.released);
  EXPECT_EQ(world().App().QuitRequested(), c.quits);
  // The input doubles as the expected output: each answer reaches the script callback unchanged,
  // even an unknown operation or text that is not JSON.
  EXPECT_EQ(answers, c.answers);
}

// In SecondInitChangesNothing the first answer sets P1 to 0 and asks for the version once; the
// second, with P1 at 1, must neither raise the audit flag nor ask again. The init rows expect no
// release because the recorder never answers the version check, and only a version answer of
// Normal or NonObligatory lets the boot go.
INSTANTIATE_TEST_SUITE_P(
    Answers, TavrikAnswerTest,
    ::testing::Values(
        AnswerCase{"InitWithReviewParameter",
                   0,
                   {R"({"OP":"initSDK","isSuccess":true,"P1":1})"},
                   {"UpdateCheckVerion"},
                   true,
                   0,
                   false},
        AnswerCase{"InitKeepsAnEarlierReviewParameter",
                   1,
                   {R"({"OP":"initSDK","isSuccess":true})"},
                   {"UpdateCheckVerion"},
                   true,
                   0,
                   false},
        AnswerCase{
            "SecondInitChangesNothing",
            0,
            {R"({"OP":"initSDK","isSuccess":true,"P1":0})", R"({"OP":"initSDK","isSuccess":true,"P1":1})"},
            {"UpdateCheckVerion"},
            false,
            0,
            false},
        AnswerCase{"NormalReleasesTheBoot",
                   0,
                   {R"({"OP":"UpdateCheckVerion","Result":"Normal"})"},
                   {},
                   false,
                   1,
                   false},
        AnswerCase{"NonObligatoryReleasesTheBoot",
                   0,
                   {R"({"OP":"UpdateCheckVerion","Result":"NonObligatory"})"},
                   {},
                   false,
                   1,
                   false},
        AnswerCase{"ObligatoryHoldsTheBoot",
                   0,
                   {R"({"OP":"UpdateCheckVerion","Result":"Obligatory"})"},
                   {},
                   false,
                   0,
                   false},
        AnswerCase{"QuitSucceeded", 0, {R"({"OP":"QuitSDK","isSuccess":true})"}, {}, false, 0, true},
        AnswerCase{"QuitRefused", 0, {R"({"OP":"QuitSDK","isSuccess":false})"}, {}, false, 0, false},
        AnswerCase{"UnknownOperation", 0, {R"({"OP":"Recharge","isSuccess":"1"})"}, {}, false, 0, false},
        AnswerCase{"NotJson", 0, {"not json"}, {}, false, 0, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// Follows two failures and a success. The waits are 0.1 s and then 0.2 s, and at 0.02 s a step
// they are bracketed by a check just before and just after each one.
TEST_F(TavrikTest, FailedInitRetriesWithTheStoredIdAfterAGrowingDelay) {
  auto plugin = UseRecordingPlugin();
  // This test never calls InitSDK itself, so the "207" in the recorded call can only have been
  // read back from here by the retry.
  GameConst::GameId = "207";

  tavrik->VZSDKCallBackJson(R"({"OP":"initSDK","isSuccess":false})");
  Step(4);  // 0.08 s
  EXPECT_TRUE(plugin->calls.empty());
  // Six steps make 0.12 s, just past the first delay of 0.1 s.
  Step(2);
  ASSERT_EQ(plugin->calls, std::vector<std::string>{"InitSDK 207"});

  tavrik->VZSDKCallBackJson(R"({"OP":"initSDK","isSuccess":false})");
  Step(6);  // 0.12 s: the second delay is 0.2 s
  // A constant delay of 0.1 s would already have made the second call by now.
  EXPECT_EQ(plugin->calls.size(), 1u);
  // Eleven steps make 0.22 s, past the second delay of 0.2 s.
  Step(5);
  EXPECT_EQ(plugin->calls.size(), 2u);

  tavrik->VZSDKCallBackJson(R"({"OP":"initSDK","isSuccess":true})");
  EXPECT_EQ(plugin->calls.back(), "UpdateCheckVerion");
}

// No Step is made anywhere in this test: the init answer, the version check and the release all
// have to happen within the one InitSDK call.
TEST_F(TavrikTest, WithoutTheSdkTheDummyReleasesTheBootInsideInitSDK) {
  GameConst::IsUseSDK = false;

  tavrik->InitSDK();

  EXPECT_EQ(released, 1);
  // The test installs no plug-in, so the type found here shows that InitSDK picked the dummy
  // because IsUseSDK is false.
  EXPECT_NE(dynamic_cast<TavrikDummy*>(Tavrik::SDKPlugin.get()), nullptr);
  // The version answer comes inside the handling of the init answer, so the scripts hear it first.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], R"({"OP":"UpdateCheckVerion","Result":"Normal"})");
  EXPECT_EQ(answers[1], R"({"OP":"initSDK","isSuccess":true,"P1":0})");
  // The dummy answers a purchase before Buy returns, so the result is already the last entry.
  tavrik->Buy("{}");
  EXPECT_EQ(answers.back(), R"({"OP":"Recharge","isSuccess":"1"})");
  EXPECT_EQ(tavrik->GetUserID(), "");
}

// The bridge must be current and the Java class registered before InitSDK, since the device
// plug-in makes its first Java call from there.
TEST_F(TavrikTest, DevicePluginTalksToJavaAndItsAnswersComeNextFrame) {
  bridge::HeadlessJavaBridge java(world());
  bridge::JavaBridge::SetCurrent(&java);
  auto sdk = std::make_shared<bridge::PublisherSdkStandIn>(java);
  // The Java side expects the same secret that Tavrik sends, so the initialisation succeeds.
  sdk->ExpectSecret(GameConst::GameSecretKey);
  java.RegisterClass(TavrikAndroid::kJavaClassName, sdk);
  GameConst::IsUseSDK = true;

  tavrik->InitSDK();
  // Unlike with the dummy, nothing is released inside the call.
  EXPECT_EQ(released, 0);
  // Two frames are needed: the first brings the init answer, which sets off the version check, and
  // the second brings the answer to that.
  Step();
  Step();

  EXPECT_EQ(released, 1);
  const std::vector<bridge::JavaCall> calls = java.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].method, "initSDK");
  // The record of the call shows the secret by its length only, so the expected text is built from
  // the size of the key.
  EXPECT_EQ(
      calls[0].arguments,
      (std::vector<std::string>{GameConst::GameId,
                                "<secret: " + std::to_string(GameConst::GameSecretKey.size()) + " bytes>"}));
  EXPECT_EQ(calls[1].method, "UpdateCheckVerion");
  // The secret itself must not turn up in the log, neither at Info nor at Error level.
  EXPECT_FALSE(log().Contains(base::LogLevel::Info, GameConst::GameSecretKey));
  EXPECT_FALSE(log().Contains(base::LogLevel::Error, GameConst::GameSecretKey));
  EXPECT_THROW(tavrik->GetToken(), std::logic_error);
  // The current bridge is a plain pointer to the local java object, so it is cleared before that
  // object goes out of scope.
  bridge::JavaBridge::SetCurrent(nullptr);
}

TEST_F(TavrikTest, AWrongSecretAnswersFailureAndTheRetryGoesOn) {
  bridge::HeadlessJavaBridge java(world());
  bridge::JavaBridge::SetCurrent(&java);
  auto sdk = std::make_shared<bridge::PublisherSdkStandIn>(java);
  // The Java side now expects a different secret from the one Tavrik sends, which makes every
  // attempt fail.
  sdk->ExpectSecret("another secret");
  java.RegisterClass(TavrikAndroid::kJavaClassName, sdk);
  GameConst::IsUseSDK = true;

  tavrik->InitSDK();
  // Eight steps make 0.16 s, enough for the failure to arrive a frame later and for the 0.1 s
  // delay to run out after it.
  Step(8);

  EXPECT_EQ(released, 0);
  // Only a lower bound is given, because the answer to the retry may have arrived as well.
  ASSERT_GE(answers.size(), 1u);
  EXPECT_EQ(answers[0], R"({"OP":"initSDK","isSuccess":false,"P1":0})");
  EXPECT_GE(java.Calls().size(), 2u);  // the first try and the retry after 0.1 s
  bridge::JavaBridge::SetCurrent(nullptr);
}

}  // namespace
}  // namespace keel::test
