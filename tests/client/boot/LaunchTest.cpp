/*
 * Follows the boot chain of Launch from the first frame to the first-run screen: start-up
 * configuration, publisher SDK, game configuration, splash. The fixture builds the scene inactive
 * and writes both configuration files, so a test can change files or flags before Start wakes
 * everything. The chain then waits for the SDK, which stays silent until Release delivers its
 * answer, and for the local version list, whose reader is replaced by one that counts its calls.
 * Failures are checked by the stage at which the chain stops and the reason it reports.
 */
#include "client/boot/Launch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BootRecorder.h"
#include "CaseNames.h"
#include "ClientFiles.h"
#include "StartupAlert.h"
#include "client/boot/RawBgLoader.h"
#include "client/boot/UISplash.h"
#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/files/XXTEA.h"
#include "client/lang/LanguageText.h"
#include "client/net/GameNet.h"
#include "client/net/Tavrik.h"
#include "client/net/TavrikSDKBase.h"
#include "client/update/LocalVersionList.h"
#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace keel::test {
namespace {

// An SDK that answers only when the test says so.
class SilentSdk : public TavrikSDKBase {
 public:
  // Neither call reports back, so the chain stays at the SDK stage until a test calls Release.
  void InitSDK(const std::string&, const std::string&) override {}
  void UpdateCheckVerion() override {}
};

// The first scene with every component the chain meets, and a package with both configuration files.
class LaunchTest : public ClientFilesTest {
 protected:
  LaunchTest() {
    GameConst::IsUseSDK = true;
    Tavrik::SDKPlugin = std::make_shared<SilentSdk>();
    // The flag is looked up when the list is read, not here, so a test can still change it after
    // construction. The reader captures the fixture, and the destructor therefore takes it out.
    LocalVersionList::SetReader([this](LocalVersionList::Done done) {
      ++listReads;
      done(listReadable);
    });
    // These components have to exist before the canvas wakes, because the chain uses them along
    // the way.
    world().CreateNode("GameConfigLoader").AddComponent<GameConfigLoader>();
    world().CreateNode("GameNet").AddComponent<GameNet>();
    tavrik = world().CreateNode("Tavrik").AddComponent<Tavrik>();
    world().CreateNode("RawBgLoader").AddComponent<RawBgLoader>();

    engine::Node& scene = world().CreateRectNode("Canvas");
    scene.SetActive(false);  // fields first, then the wake, as a scene file builds it
    uiInit = &world().CreateRectNode("UIInit", &scene);
    splashNode = &world().CreateRectNode("UISplash", &scene);
    splashNode->SetActive(false);
    splash = splashNode->AddComponent<UISplash>();
    splash->logo = world().CreateRectNode("logo", splashNode).AddComponent<engine::CanvasGroup>();
    // Launch gets its references while the canvas is inactive; its wake already switches UIInitGO
    // off.
    launch = scene.AddComponent<Launch>();
    launch->UIInitGO = uiInit;
    launch->UISplashGO = splashNode;

    // ConfigKey names the live entry and ConfigKey2 the review entry; the keys match the two
    // entries of the game configuration below.
    WriteConfig("config2.json", R"({"IsUseSDK":true,"StoreId":"1","ConfigKey2":"review","ConfigKey":"live",)"
                                R"("IsUseLog":false,"isUseGM":false,"isShowLogo":true})");
    WriteConfig(
        "res/gameConfigV3.res",
        R"({"a":{"key":"live","server_url":"http://127.0.0.1:1/"},"b":{"key":"review","server_url":"x"}})");
    data.Write("res/Bg.res", "not an image, which the boot does not mind");
  }
  ~LaunchTest() override {
    // The address is static and the chain overwrites it, so the value saved when the fixture was
    // built is put back for the next test.
    GameNet::ServerUrl = serverUrl;
    Tavrik::SDKPlugin.reset();
    Tavrik::SetBootRelease(nullptr);
    LocalVersionList::SetReader(nullptr);
  }

  // The text is enciphered with the configuration key first and then gets the file layer, because
  // the readers take the layers off in the opposite order.
  void WriteConfig(const std::string& path, const std::string& json) {
    package.Write(path, WithXXTEALayer(XXTEA::EncrpytWithHeadBob(json, GameConst::ENCRYPT_KEY_SERVER_JSON)));
  }
  // Activating the canvas wakes Launch, which starts the chain.
  void Start() { scene().SetActive(true); }
  engine::Node& scene() { return launch->GetNode(); }
  // Delivers the answer to the update check in the form the SDK uses, through Tavrik's callback.
  void Release() { tavrik->VZSDKCallBackJson(R"({"OP":"UpdateCheckVerion","Result":"Normal"})"); }

  Tavrik* tavrik = nullptr;
  Launch* launch = nullptr;
  UISplash* splash = nullptr;
  engine::Node* uiInit = nullptr;
  engine::Node* splashNode = nullptr;
  StartupAlert alert{world()};
  BootRecorder stages;
  int listReads = 0;
  bool listReadable = true;
  // Initialised before the constructor body and before any chain runs, so it holds the value from
  // outside the test.
  std::string serverUrl = GameNet::ServerUrl;
};

TEST_F(LaunchTest, TheChainRunsFromTheFirstFrameToTheFirstRunScreen) {
  Start();
  EXPECT_FALSE(uiInit->ActiveSelf());  // switched off when it wakes
  EXPECT_EQ(Launch::Instance(), launch);
  ASSERT_TRUE(StepUntilFrames([&] { return splashNode->ActiveSelf(); }));
  // Outside review mode ConfigKey wins, which leads to the "live" entry and its server address
  // further down.
  EXPECT_EQ(GameConst::GameConfigKey, "live");
  EXPECT_TRUE(GameConst::IsUseBundle && GameConst::IsUseLuaBundle && GameConst::IsUseLuaTableBundle);
  EXPECT_FALSE(world().App().Facts().multiTouchEnabled);
  EXPECT_EQ(world().App().Facts().sleepTimeout, -1);

  // Thirty frames are ample for the chain to reach the version list if it did not wait for the
  // SDK.
  Step(30);  // the SDK has not answered: the chain waits
  EXPECT_EQ(listReads, 0);
  EXPECT_FALSE(alert.Shown());  // online
  Release();
  ASSERT_TRUE(StepUntilFrames([&] { return listReads == 1; }));
  EXPECT_EQ(GameNet::ServerUrl, "http://127.0.0.1:1/");
  ASSERT_TRUE(StepUntil([&] { return launch->isInited; }, 200));
  EXPECT_TRUE(uiInit->ActiveSelf());
  EXPECT_FALSE(splashNode->ActiveSelf());
  EXPECT_TRUE(launch->isBGLoaded);
  EXPECT_NE(world().FindNode("AnalyticsAgent"), nullptr);
  EXPECT_EQ(stages.events, (std::vector<std::string>{"stage start-up configuration", "stage publisher SDK",
                                                     "stage game configuration", "stage splash"}));
}

TEST_F(LaunchTest, AnUnreadableStartupConfigurationStopsBeforeTheSplash) {
  std::filesystem::remove(package.Path() / "config2.json");
  Start();
  Step(20);
  EXPECT_FALSE(splashNode->ActiveSelf());
  EXPECT_FALSE(alert.Shown());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "config2.json"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "the boot stops"));
  ASSERT_EQ(stages.events.size(), 2u);
  // Only the path at the start and the system's message at the end are fixed; the wording between
  // them is left open.
  EXPECT_THAT(stages.events[1], testing::StartsWith("stop start-up configuration: " +
                                                    (package.Path() / "config2.json").string() + ": "));
  EXPECT_THAT(stages.events[1], testing::EndsWith("No such file or directory"));
}

struct ConfigCase {
  std::string name;
  // Written with both layers intact, so reading and deciphering succeed and only the parsing can
  // fail.
  std::string json;
  std::string why;
};

void PrintTo(const ConfigCase& c, std::ostream* out) {
  *out << c.name;
}

class LaunchConfigTest : public LaunchTest, public testing::WithParamInterface<ConfigCase> {};

TEST_P(LaunchConfigTest, TheStopNamesTheStartupConfigurationAndWhyItCannotBeUsed) {
  // Replaces the fixture's valid file before the chain starts.
  WriteConfig("config2.json", GetParam().json);
  Start();
  // The first event is the stage being entered, the second the stop.
  ASSERT_TRUE(StepUntilFrames([&] { return stages.events.size() == 2; }));
  EXPECT_FALSE(splashNode->ActiveSelf());
  EXPECT_EQ(stages.events.back(), "stop start-up configuration: " +
                                      (package.Path() / "config2.json").string() + ": " + GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Configs, LaunchConfigTest,
    testing::Values(ConfigCase{"NotJson", "{\"IsUseSDK\":", "it is no JSON object with the start-up keys"},
                    ConfigCase{"NotAnObject", "[1, 2]", "it is no JSON object with the start-up keys"}),
    PrintedCaseName());

TEST_F(LaunchTest, AnUnreadableVersionListHoldsTheChainOnTheSplash) {
  // Set before Start, as the reader looks at it only once the chain has got that far.
  listReadable = false;
  Start();
  Step(3);
  Release();
  // Long enough for the splash to have finished in a good start, so a splash that is still active
  // means the chain is held.
  Step(100);
  EXPECT_FALSE(launch->isInited);
  EXPECT_TRUE(splashNode->ActiveSelf());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "local version list was not read"));
  EXPECT_THAT(
      stages.events,
      testing::Contains("stop game configuration: res/version.res: the local version list cannot be read"));
}

TEST_F(LaunchTest, OfflineTheAlertStaysUntilTheNetworkIsBack) {
  world().App().Facts().reachability = engine::NetworkReachability::NotReachable;
  Start();
  // The SDK is not released here: the alert belongs to the time in which the chain waits for it.
  ASSERT_TRUE(StepUntilFrames([&] { return alert.Shown(); }));
  EXPECT_EQ(alert.Message(), LanguageText::Get("t22"));
  EXPECT_FALSE(alert.TwoButtons());
  // A click checks the network again and closes the alert only if there is one.
  alert.confirm->Click();
  EXPECT_TRUE(alert.Shown());  // still offline
  world().App().Facts().reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
  alert.confirm->Click();
  EXPECT_FALSE(alert.Shown());
}

TEST_F(LaunchTest, AReleaseBeforeTheNetworkCheckKeepsTheOfflineAlertAwayAndASecondReleaseDoesNothing) {
  world().App().Facts().reachability = engine::NetworkReachability::NotReachable;
  GameConst::IsAudit = true;  // review mode reported by the SDK: the review entry is chosen
  Start();
  ASSERT_TRUE(StepUntilFrames([&] { return splashNode->ActiveSelf(); }));
  Release();
  // The second answer must not run the rest of the chain again; a single read of the version list
  // shows that it did not.
  Release();
  Step(30);
  EXPECT_FALSE(alert.Shown());
  EXPECT_EQ(listReads, 1);
  // Review mode picks ConfigKey2, and with it the entry whose address is "x".
  EXPECT_EQ(GameConst::GameConfigKey, "review");
  EXPECT_EQ(GameNet::ServerUrl, "x");
}

}  // namespace
}  // namespace keel::test
