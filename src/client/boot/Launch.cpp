/*
 * Brings the first scene from a cold start to the first-run screen. OnStart sets the device
 * switches and starts IE_InitSDK, which reads the start-up configuration, shows the splash and
 * hands over to Tavrik. The chain then rests until Tavrik's boot release calls InitSDKFinished,
 * which starts IE_InitGame once; gameInitStarted_ is the guard, and also keeps the no-network
 * alert from showing late. IE_InitGame ends by setting isInited and switching UIInitGO on.
 */
#include "client/boot/Launch.h"

#include <memory>
#include <optional>
#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "client/boot/BootStages.h"
#include "client/boot/LaunchTipsAlert.h"
#include "client/boot/RawBgLoader.h"
#include "client/boot/UISplash.h"
#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "client/lang/LanguageText.h"
#include "client/lang/LanguageUtil.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/CrashReportUtils.h"
#include "client/net/GameNet.h"
#include "client/net/OpsBush.h"
#include "client/net/OpsBushManager.h"
#include "client/net/Tavrik.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/EditorConfig.h"
#include "client/update/LocalVersionList.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "platform/web/FileUri.h"
#include "platform/web/WebRequest.h"

KEEL_REGISTER_COMPONENT(Launch, "Launch")

namespace {

constexpr const char* kDomain = "Launch";
constexpr double kSplashBeforeNetworkCheck = 0.3;

bool NetworkReachable() {
  return engine::World::Current().App().Facts().reachability != engine::NetworkReachability::NotReachable;
}

}  // namespace

void Launch::DescribeFields(engine::FieldList& fields) {
  fields.Add("UIInitGO", &Launch::UIInitGO);
  fields.Add("UISplashGO", &Launch::UISplashGO);
}

Launch* Launch::Instance() {
  return _instance.Get();
}

void Launch::OnWake() {
  _instance = this;
  if (UIInitGO) UIInitGO->SetActive(false);
  // Looks Launch up at the call instead of capturing this, so a release that comes after its
  // destruction does nothing.
  Tavrik::SetBootRelease([] {
    if (Launch* launch = Launch::Instance()) launch->InitSDKFinished();
  });
}

void Launch::OnDestroy() {
  if (_instance.Get() == this) _instance = nullptr;
}

void Launch::OnStart() {
  engine::PlatformFacts& facts = GetWorld().App().Facts();
  facts.runInBackground = true;
  facts.multiTouchEnabled = false;
  facts.sleepTimeout = -1;
  if (EditorConfig* editor = EditorConfig::Instance()) editor->Apply();
  // Set after Apply, so the three hold whatever the editor settings chose.
  GameConst::IsUseBundle = true;
  GameConst::IsUseLuaBundle = true;
  GameConst::IsUseLuaTableBundle = true;
  if (!GameConst::UseLog) base::Log::SetFilter(base::Log::Filter::ErrorsOnly);
  OpsBushManager::Get()->OnGameInitEvent();
  StartRoutine(IE_InitSDK());
}

engine::Routine Launch::IE_InitSDK() {
  co_await engine::NextFrame();
  BootStages::Enter(BootStage::StartupConfig);
  FileUtils::Init();
  while (!FileUtils::Inited()) co_await engine::NextFrame();

  const std::string path = FileUtils::Mapper(BundleMananger::InPath() + "config2.json");
  const std::string uri = platform::FileUri(path);
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(uri);
  co_await request->Send();
  std::optional<std::string> text;
  std::string problem;
  if (request->Succeeded()) {
    // Two layers come off in turn, and either can leave text empty; problem then keeps the reason
    // for the stop report.
    text = FileUtils::DecrpytFileBytes2String(request->Body());
    if (text) text = XXTEA::DecryptWithHeadBob(*text, GameConst::ENCRYPT_KEY_SERVER_JSON);
    if (!text) problem = "it does not decipher under this build's keys";
  } else {
    base::Log::Error(kDomain, "加载{0}，发生错误：{1}", uri, request->Error());
    problem = request->Error();
  }
  request->Dispose();

  // InitJson is asked even without a text. When it refuses while problem is still empty, the file
  // was read and deciphered, so its content is at fault.
  if (!GameConst::InitJson(text)) {
    if (problem.empty()) problem = "it is no JSON object with the start-up keys";
    base::Log::Error(kDomain, "the boot stops: the start-up configuration {0} cannot be used", uri);
    BootStages::Stop(BootStage::StartupConfig, base::Format("{0}: {1}", path, problem));
    co_return;
  }
  // The language is chosen before the no-network alert asks LanguageText for its captions.
  LanguageUtil::Init();
  BootStages::Enter(BootStage::Sdk);
  if (UISplashGO) UISplashGO->SetActive(true);
  if (Tavrik* sdk = Tavrik::Instance()) {
    sdk->InitSDK();
  } else {
    base::Log::Error(kDomain, "there is no Tavrik in the first scene, so nothing releases the boot");
  }

  // The SDK may release the boot during this wait, which is why gameInitStarted_ is read after it.
  co_await engine::WaitSeconds(kSplashBeforeNetworkCheck);
  // Once the SDK has released the boot the game goes on; the alert would only stand in its way.
  if (!NetworkReachable() && !gameInitStarted_) ShowNoNetworkAlert();
}

void Launch::ShowNoNetworkAlert() {
  LaunchTipsAlert* alert = LaunchTipsAlert::Instance();
  if (alert == nullptr) {
    base::Log::Error(kDomain, "there is no start-up alert to tell the player the network is down");
    return;
  }
  alert->SetStartupTexts(LanguageText::Get("t22"));
  // With isAutoClose false a press does not hide the alert by itself: offline it stays, and once
  // the network is back the callback hides it. No boot step starts here; that is left to the SDK's
  // release.
  alert->ShowSingle(
      [](int) {
        if (!NetworkReachable()) return;
        if (LaunchTipsAlert* shown = LaunchTipsAlert::Instance()) shown->HideImmediate();
      },
      false);
}

void Launch::InitSDKFinished() {
  if (gameInitStarted_) return;
  // Set before the routine starts, so a second release, even one that comes during the start,
  // returns above.
  gameInitStarted_ = true;
  if (LaunchTipsAlert* alert = LaunchTipsAlert::Instance()) alert->HideImmediate();
  if (GameConst::IsAudit) GameConst::GameConfigKey = GameConst::GameConfigKey2;
  StartRoutine(IE_InitGame());
}

engine::Routine Launch::IE_InitGame() {
  BootStages::Enter(BootStage::GameConfig);
  GameConfigLoader* config = GameConfigLoader::Instance();
  if (config == nullptr) {
    base::Log::Error(kDomain, "there is no GameConfigLoader, so the game configuration cannot be read");
    co_return;
  }
  config->Init(std::string());
  while (!config->Inited()) co_await engine::NextFrame();

  GameConst::InitChannel();
  if (GameNet* net = GameNet::Instance()) net->Init();
  auto listRead = std::make_shared<bool>(false);
  // A failed read leaves the flag false, so the loop below holds the chain at this stage.
  LocalVersionList::Reread([listRead](bool read) {
    if (read) {
      *listRead = true;
      return;
    }
    base::Log::Error(kDomain, "the local version list was not read, so the boot cannot go on");
    BootStages::Stop(BootStage::GameConfig, "res/version.res: the local version list cannot be read");
  });
  while (!*listRead) co_await engine::NextFrame();

  CrashReportUtils::initWithAppId();
  if (GetWorld().FindNode("AnalyticsAgent") == nullptr) {
    // The analytics SDK stand-in needs nothing of the node but its presence.
    GetWorld().CreateNode("AnalyticsAgent").KeepAcrossSceneLoads();
  }
  AnalyticsTools::Instance().Init();

  BootStages::Enter(BootStage::Splash);
  const engine::Ref<Launch> self(this);
  if (RawBgLoader* background = RawBgLoader::Instance()) {
    // The loader may answer after Launch is gone; the Ref then tests false and nothing is written.
    background->PreloadBg("res/Bg.res", [self] {
      if (self) self->isBGLoaded = true;
    });
  } else {
    base::Log::Error(kDomain, "there is no RawBgLoader; the boot goes on without the default background");
    // Without a loader no callback will come, so the flag is set here or the wait below would not
    // end.
    isBGLoaded = true;
  }
  // Empty when the node or its UISplash is missing; then the wait for isShowing and the hide
  // animation are both skipped.
  const engine::Ref<UISplash> splash(UISplashGO ? UISplashGO->GetComponent<UISplash>() : nullptr);
  while (splash && splash->isShowing) co_await engine::NextFrame();
  while (!isBGLoaded) co_await engine::NextFrame();

  if (splash) splash->PlayHideAnim();
  while (UISplashGO && UISplashGO->ActiveInHierarchy()) co_await engine::NextFrame();

  // Set before the first-run node is switched on, so its components already find it true when they
  // wake.
  isInited = true;
  if (UIInitGO) UIInitGO->SetActive(true);
  AnalyticsTools::Instance().Track("init_tavrik");
}
