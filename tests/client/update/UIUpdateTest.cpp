// The update screen driven by a real version checker against the game server and the test HTTP server:
// its start, each event as widget state, alert text and the action of the alert's press, the numbers it
// shows, the download speed sampled in game time, and what it leaves when it goes. Rows that no server
// reply reaches (review mode after a download, unknown events) are fed to the screen directly.

#include "client/update/UIUpdate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "SilentJavaClass.h"
#include "StartupAlert.h"
#include "TempDir.h"
#include "client/boot/GameLogic.h"
#include "client/boot/RawBgLoader.h"
#include "client/lang/LanguageText.h"
#include "client/net/OpsBush_Android.h"
#include "client/net/bridge/headless/HeadlessJavaBridge.h"
#include "client/update/VersionCheckFixture.h"
#include "engine/assets/Texture.h"
#include "platform/image/PngCodec.h"
#include "platform/prefs/PreferenceStore.h"

namespace keel::test {
namespace {

std::string Png(int w, int h) {
  platform::Image image = *platform::NewImage(w, h);
  for (int i = 0; i < w * h; ++i) image.pixels[i * 4 + 3] = 255;
  const base::Bytes png = *platform::EncodePng(image);
  return std::string(png.begin(), png.end());
}

// A start-up text with its placeholder filled as the player reads it.
std::string Filled(const char* key, const std::string& number) {
  std::string text = LanguageText::Get(key);
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, number);
  return text;
}

// The scene "update": the screen with its panel, texts, music and background, the start-up alert, the
// default-background loader holding a 4 x 3 picture, a preference store and the headless Java bridge
// that the operations hook's disk check calls.
class UIUpdateTest : public VersionCheckTest {
 protected:
  UIUpdateTest() {
    auto store = platform::PreferenceStore::Open(prefsFolder.Path());
    EXPECT_TRUE(store.Ok());
    if (store.Ok()) platform::PreferenceStore::SetCurrent(*store);
    bridge::JavaBridge::SetCurrent(&java);
    java.RegisterClass(OpsBush_Android::AndroidJavaClassName, std::make_shared<SilentJavaClass>());
    AnalyticsTools::isInited = true;
    GameLogic::Hotfix0_GameStart.Fill([this] { ++gameStarts; });

    loader = world().CreateNode("RawBgLoader").AddComponent<RawBgLoader>();
    data.Write("res/Bg.res", Png(4, 3));
    bool preloaded = false;
    loader->PreloadBg("res/Bg.res", [&] { preloaded = true; });
    EXPECT_TRUE(StepUntil([&] { return preloaded; }));

    canvas = &world().CreateRectNode("UIUpdate");
    canvas->SetActive(false);  // fields first, then the start, as the scene file builds it
    panel = &world().CreateRectNode("UIRoot", canvas);
    music = &world().CreateRectNode("Bgm", canvas);
    music->SetActive(false);
    screen = canvas->AddComponent<UIUpdate>();
    screen->UIRoot = panel;
    screen->progressBar = world().CreateRectNode("bar", panel).AddComponent<engine::Image>();
    screen->tipsText = world().CreateRectNode("tips", panel).AddComponent<engine::Text>();
    screen->speedText = world().CreateRectNode("speed", panel).AddComponent<engine::Text>();
    screen->verText = world().CreateRectNode("ver", canvas).AddComponent<engine::Text>();
    screen->BgmAudio = music->AddComponent<engine::AudioSource>();
    screen->rawImage = world().CreateRectNode("bg", canvas).AddComponent<engine::RawImage>();
  }
  ~UIUpdateTest() override { bridge::JavaBridge::SetCurrent(nullptr); }

  // Shows the screen and steps until it sent the version check, when the music starts.
  void Open() {
    canvas->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return music->ActiveSelf(); }));
  }
  void Answer(const std::string& json) { server->Http().SetReply("version/check", json); }
  void AnswerResourceUpdate(int resversion) { Answer(Reply(10000, resversion)); }
  // Steps frames in which no game time passes until `holds`.
  bool PumpFrozen(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!holds()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step(1, 0.0);
    }
    return true;
  }
  void Feed(CHECK_VERSION_EVENT e) {
    CheckVersionMsg message{e, {}};
    screen->OnVersionEvent(message);
  }
  void Press() { alert.confirm->Click(); }
  // The game start is hot-fixed to a counter: the test sees the call, not the start.
  bool Entered() const { return gameStarts > 0; }
  std::size_t Checks() const { return server->Http().Records().size(); }
  std::vector<std::string> Tracked() const {
    std::vector<std::string> names;
    for (const sdk::AnalyticsCall& call : analytics.Calls()) names.push_back(call.name);
    return names;
  }
  std::vector<std::string> DiskChecks() const {
    std::vector<std::string> megabytes;
    for (const bridge::JavaCall& call : java.Calls())
      if (call.method == "CheckGameDiskFull") megabytes.push_back(call.arguments.at(0));
    return megabytes;
  }
  const std::string& Tips() const { return screen->tipsText->GetText(); }
  const std::string& Speed() const { return screen->speedText->GetText(); }
  float Bar() const { return screen->progressBar->FillAmount(); }

  TempDir prefsFolder;
  bridge::HeadlessJavaBridge java{world()};
  StartupAlert alert{world()};
  RawBgLoader* loader = nullptr;
  engine::Node* canvas = nullptr;
  engine::Node* panel = nullptr;
  engine::Node* music = nullptr;
  UIUpdate* screen = nullptr;
  int gameStarts = 0;
};

TEST_F(UIUpdateTest, StartShowsBackgroundVolumeAndVersionThenSendsTheCheckWithTheMusic) {
  Boot(ListText("7", {}));
  platform::PreferenceStore::Current()->SetFloat("volume_loop_key", 0.25f);
  Answer(R"({"code":0,"resversion":7})");
  canvas->SetActive(true);
  Step();  // started
  ASSERT_TRUE(screen->rawImage->GetTexture());
  EXPECT_EQ(screen->rawImage->GetTexture()->Width(), 4);
  EXPECT_EQ(screen->BgmAudio->Volume(), 0.25f);
  EXPECT_EQ(screen->verText->GetText(), checker().GetFullVersionAndBuildForUI());
  EXPECT_FALSE(panel->ActiveSelf());

  Step(10);  // 0.2 s of the 0.3 s pause
  EXPECT_FALSE(music->ActiveSelf());
  EXPECT_EQ(Checks(), 0u);
  ASSERT_TRUE(PumpUntil([&] { return Checks() == 1; }));
  EXPECT_TRUE(music->ActiveSelf());
  EXPECT_TRUE(screen->BgmAudio->IsPlaying());
}

TEST_F(UIUpdateTest, WithoutASavedVolumeTheMusicPlaysAtFullVolume) {
  Boot(ListText("7", {}));
  screen->BgmAudio->SetVolume(0.5f);
  canvas->SetActive(true);
  Step();
  EXPECT_EQ(screen->BgmAudio->Volume(), 1.0f);
}

enum class Answers { NothingToUpdate, CheckFailsOnce, ListFailsOnce };

struct DecisionRow {
  const char* name;
  Answers answers;
  const char* alertKey;  // the alert shown; null: none
  bool entered;          // the game is entered without a press
  bool panelShown;
};

void PrintTo(const DecisionRow& row, std::ostream* os) {
  *os << row.name;
}

class UIUpdateDecisions : public UIUpdateTest, public ::testing::WithParamInterface<DecisionRow> {
 protected:
  void Serve(Answers answers) {
    switch (answers) {
      case Answers::NothingToUpdate:
        Answer(R"({"code":0,"resversion":1})");
        break;
      case Answers::CheckFailsOnce:
        server->Http().AddFault("version/check", servers::game::GameFault::ServerError);
        Answer(R"({"code":0,"resversion":1})");
        break;
      case Answers::ListFailsOnce:
        AnswerResourceUpdate(2);
        updateServer->AddFault("/res/version.res", servers::HttpFault::ErrorStatus(404));
        break;
    }
  }
  // The failed step was retried and went on.
  bool Retried(Answers answers) {
    switch (answers) {
      case Answers::NothingToUpdate:
        return false;
      case Answers::CheckFailsOnce:
        return Checks() == 1 && Entered();  // the server records only the request it answered
      case Answers::ListFailsOnce:
        return RequestsFor("/res/version.res").size() == 2 && alert.Shown() &&
               alert.Message() == Filled("t12", "0");
    }
    return false;
  }
};

// Columns: the servers' answers, the alert, entered at once, the panel; the press retries the failed step.
TEST_P(UIUpdateDecisions, ShowTheEventAndRetryTheFailedStep) {
  const DecisionRow& row = GetParam();
  Boot(ListText("1", {{"res/a", "old"}}));
  Publish("2", {{"res/a", "new"}});
  Serve(row.answers);
  Open();
  ASSERT_TRUE(PumpUntil([&] { return Entered() || alert.Shown(); }));
  Step(2);
  EXPECT_EQ(Entered(), row.entered);
  EXPECT_EQ(panel->ActiveSelf(), row.panelShown);
  ASSERT_EQ(alert.Shown(), row.alertKey != nullptr);
  if (row.alertKey == nullptr) return;
  EXPECT_EQ(alert.Message(), LanguageText::Get(row.alertKey));
  EXPECT_FALSE(alert.TwoButtons());
  Press();
  EXPECT_FALSE(alert.Shown());
  EXPECT_TRUE(PumpUntil([&] { return Retried(row.answers); }));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UIUpdateDecisions,
    ::testing::Values(DecisionRow{"NothingToUpdate", Answers::NothingToUpdate, nullptr, true, false},
                      DecisionRow{"CheckFailsOnce", Answers::CheckFailsOnce, "t6", false, false},
                      DecisionRow{"ListFailsOnce", Answers::ListFailsOnce, "t9", false, true}),
    PrintedCaseName{});

TEST_F(UIUpdateTest, ReviewModeEntersWithoutThePanelAndKeepsTheVersionLineEmpty) {
  Boot(ListText("1", {}));
  Answer(R"({"code":10000,"audit":1,"resversion":2,"resPath":"http://127.0.0.1:1/"})");
  Open();
  ASSERT_TRUE(PumpUntil([&] { return Entered(); }));
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(alert.Shown());
  // The version line follows review mode, also once a download has finished.
  Feed(CHECK_VERSION_EVENT::DownloadAllFileSuccess);
  EXPECT_EQ(screen->verText->GetText(), "");
}

TEST_F(UIUpdateTest, AStoreUpdateStaysOnTheAlertAndOpensOnlyWebAddresses) {
  Boot(ListText("1", {}));
  alert.alert->titleText->SetText("title before");
  alert.alert->cancelBtnTitle->SetText("cancel before");
  Answer(R"({"code":10001,"url":"https://store.example/game"})");
  Open();
  ASSERT_TRUE(PumpUntil([&] { return alert.Shown(); }));
  EXPECT_EQ(alert.Message(), LanguageText::Get("t16"));
  EXPECT_EQ(alert.alert->confirmBtnTitle->GetText(), LanguageText::Get("t17"));
  EXPECT_EQ(alert.alert->titleText->GetText(), "title before");
  EXPECT_EQ(alert.alert->cancelBtnTitle->GetText(), "cancel before");
  EXPECT_FALSE(alert.TwoButtons());
  Press();
  Press();
  EXPECT_TRUE(alert.Shown());
  EXPECT_EQ(world().App().OpenedURLs(),
            (std::vector<std::string>{"https://store.example/game", "https://store.example/game"}));
  EXPECT_TRUE(Logged(base::LogLevel::Info, "OpenURL: https://store.example/game"));

  checker().info->JumpUrl = "file:///etc/passwd";
  Press();
  EXPECT_EQ(world().App().OpenedURLs().size(), 2u);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "file:///etc/passwd"));
  Step(20);
  EXPECT_FALSE(Entered());
}

struct SizeRow {
  const char* name;
  std::uint64_t kilobytes;
  const char* shown;  // the megabytes in "t12" and handed to the disk check
};

void PrintTo(const SizeRow& row, std::ostream* os) {
  *os << row.name;
}

class UIUpdateSizes : public UIUpdateTest, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(UIUpdateSizes, TheDownloadSizeIsShownInMegabytesRoundedToTwoDecimals) {
  const SizeRow& row = GetParam();
  Boot(ListText("1", {}));
  updates.Write("res/version.res",
                "version;2;0\nres/a;res/a;" + std::to_string(row.kilobytes) + ";" + Md5("a"));
  AnswerResourceUpdate(2);
  Open();
  ASSERT_TRUE(PumpUntil([&] { return alert.Shown(); }));
  EXPECT_EQ(alert.Message(), Filled("t12", row.shown));
  EXPECT_EQ(alert.alert->confirmBtnTitle->GetText(), LanguageText::Get("t20"));
  EXPECT_EQ(alert.alert->titleText->GetText(), LanguageText::Get("t2"));
  EXPECT_EQ(DiskChecks(), std::vector<std::string>{row.shown});
}

INSTANTIATE_TEST_SUITE_P(Rows, UIUpdateSizes,
                         ::testing::Values(SizeRow{"OneAndAHalf", 1536, "1.5"},
                                           SizeRow{"OneKilobyte", 1, "0"},
                                           SizeRow{"TiesGoToEven", 128, "0.12"},
                                           SizeRow{"RoundsToTheNearest", 3000, "2.93"},
                                           SizeRow{"Whole", 2048, "2"}),
                         PrintedCaseName{});

// The whole update: checking, the consent, the downloads with their progress and speed, the end.
TEST_F(UIUpdateTest, AResourceUpdateAsksThenShowsProgressAndSpeedAndEntersTheGame) {
  const Files files = {{"res/a", std::string(100 * 1024, 'a')}, {"res/b", std::string(50 * 1024, 'b')}};
  Boot(ListText("1", {}));
  Publish("2", files);
  AnswerResourceUpdate(2);
  updateServer->AddFault("/res/b.res", servers::HttpFault::StallBeforeHeaders());
  Open();
  // The list is asked for in the frame of the reply and arrives in a later one.
  ASSERT_TRUE(PumpUntil([&] { return panel->ActiveSelf(); }));
  EXPECT_EQ(Tips(), LanguageText::Get("t8"));
  EXPECT_EQ(Speed(), "");
  EXPECT_EQ(Bar(), 0.0f);

  ASSERT_TRUE(PumpUntil([&] { return alert.Shown(); }));
  EXPECT_EQ(Tips(), LanguageText::Get("t10"));
  EXPECT_EQ(alert.Message(), Filled("t12", "0.15"));
  EXPECT_TRUE(Tracked().empty());

  // Game time stands still while "res/a" arrives and "res/b" stalls: no speed sample is taken.
  Press();
  EXPECT_EQ(Tracked(), std::vector<std::string>{"updateVersionStart"});
  ASSERT_TRUE(PumpFrozen([&] { return checker().progress.TotalProgress() > 0.6f; }));
  EXPECT_EQ(Speed(), Filled("t19", "0"));
  // 100 KB over the 0.5 s to the next sample.
  Step(1, 0.5);
  EXPECT_EQ(Speed(), Filled("t19", "200"));
  EXPECT_EQ(Bar(), checker().GetDownloadProgress());
  EXPECT_EQ(Tips(), Filled("t18", "66.67"));  // 100 of 150 KB
  // Between samples the speed text stays; the next sample saw nothing new.
  Step(14);
  EXPECT_EQ(Speed(), Filled("t19", "200"));
  Step(2);
  EXPECT_EQ(Speed(), Filled("t19", "0"));

  // "res/b" may still be on its way to its stall; it is fetched again once released.
  ASSERT_TRUE(PumpUntil([&] { return updateServer->ReleaseStalled() > 0; }));
  ASSERT_TRUE(PumpUntil([&] { return Entered(); }));
  EXPECT_EQ(Tips(), LanguageText::Get("t15"));
  EXPECT_EQ(Speed(), "");
  EXPECT_EQ(Bar(), 1.0f);
  EXPECT_EQ(checker().GetCurVerionCode(), "2");
  EXPECT_EQ(screen->verText->GetText(), checker().GetFullVersionAndBuildForUI());
  EXPECT_EQ(Tracked(), (std::vector<std::string>{"updateVersionStart", "updateVersionEnd"}));
  EXPECT_EQ(gameStarts, 1);
}

TEST_F(UIUpdateTest, NothingToFetchEntersTheGameWithTheServersListInsteadOfAskingAgain) {
  Boot(ListText("1", {{"res/a", "a"}}));
  Publish("3", {{"res/a", "a"}});
  AnswerResourceUpdate(3);
  Open();
  ASSERT_TRUE(PumpUntil([&] { return Entered(); }));
  Step(5);
  EXPECT_EQ(gameStarts, 1);
  EXPECT_FALSE(alert.Shown());
  EXPECT_EQ(Checks(), 1u);
  EXPECT_EQ(checker().GetCurVerionCode(), "3");
  EXPECT_TRUE(std::filesystem::exists(DataList()));
  EXPECT_EQ(Tips(), LanguageText::Get("t15"));
}

TEST_F(UIUpdateTest, AFailedDownloadAsksAgainAndThePressResumesIt) {
  Boot(ListText("1", {}));
  Publish("2", {{"res/a", std::string(3 * 1024, 'a')}});
  AnswerResourceUpdate(2);
  updateServer->AddFault("/res/a.res", servers::HttpFault::ErrorStatus(404), VersionChecker::kTriesPerFile);
  Open();
  ASSERT_TRUE(PumpUntil([&] { return alert.Shown(); }));
  Press();
  ASSERT_TRUE(PumpUntil([&] { return alert.Shown(); }, std::chrono::seconds(30)));
  EXPECT_EQ(alert.Message(), LanguageText::Get("t13"));
  EXPECT_EQ(Speed(), "");
  EXPECT_EQ(DiskChecks(), (std::vector<std::string>{"0", "0"}));
  Press();
  ASSERT_TRUE(PumpUntil([&] { return Entered(); }));
  EXPECT_EQ(checker().GetCurVerionCode(), "2");
}

TEST_F(UIUpdateTest, EventsWithoutAStepChangeNothingAndUnknownOnesAreLogged) {
  Boot(ListText("1", {}));
  Answer(R"({"code":0,"resversion":1})");
  Open();
  Feed(CHECK_VERSION_EVENT::RequestCheckUpdateRes);
  for (auto e :
       {CHECK_VERSION_EVENT::DownloadSingleFileBegin, CHECK_VERSION_EVENT::DownloadSingleFileSuccess}) {
    Feed(e);
    EXPECT_EQ(Tips(), LanguageText::Get("t8"));
    EXPECT_TRUE(panel->ActiveSelf());
  }
  Feed(CHECK_VERSION_EVENT::None);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "有未实现的事件:None"));
  EXPECT_FALSE(alert.Shown());
}

TEST_F(UIUpdateTest, DestroyingTheScreenFreesItsBackgroundAndDisposesTheChecker) {
  Boot(ListText("1", {}));
  Answer(R"({"code":0,"resversion":1})");
  Open();
  const engine::Ref<engine::Texture> shown = screen->rawImage->GetTexture();
  ASSERT_TRUE(shown);
  engine::RawImage* image = screen->rawImage.Get();
  world().Destroy(*screen);
  Step();
  EXPECT_FALSE(shown);
  EXPECT_FALSE(image->GetTexture());
  EXPECT_EQ(checker().msg.e, CHECK_VERSION_EVENT::None);
  // The checker no longer reaches the screen.
  checker().SendCheckVerion();
  EXPECT_EQ(checker().msg.e, CHECK_VERSION_EVENT::Begin);
  EXPECT_FALSE(alert.Shown());
}

}  // namespace
}  // namespace keel::test
