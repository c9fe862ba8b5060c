/*
 * Shows the update check and download and turns the player's answers into the next call on the
 * VersionChecker. OnStart registers OnVersionEvent with the checker and, after a delay, asks for
 * the check; from then on the checker's events drive the screen. Each failure event shows an alert
 * whose confirmation repeats the step that failed, and the events for no update, review mode and a
 * finished download lead to EnterGame. The checker is shared and lives longer than the screen, so
 * OnDestroy disposes it.
 */
#include "client/update/UIUpdate.h"

#include <memory>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "client/boot/GameLogic.h"
#include "client/boot/LaunchTipsAlert.h"
#include "client/boot/RawBgLoader.h"
#include "client/config/GameConst.h"
#include "client/core/Util.h"
#include "client/lang/LanguageText.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/OpsBush.h"
#include "client/net/OpsBushManager.h"
#include "client/update/UpdateNumbers.h"
#include "client/update/VersionChecker.h"
#include "engine/Fields.h"
#include "engine/assets/AssetStore.h"
#include "platform/prefs/PreferenceStore.h"

KEEL_REGISTER_COMPONENT(UIUpdate, "UIUpdate")

namespace {

constexpr const char* kDomain = "UIUpdate";
using E = CHECK_VERSION_EVENT;

// The music volume the sound manager keeps; 1 while the player never set one.
constexpr const char* kMusicVolumeKey = "volume_loop_key";

// Without a preference store the volume is 1 as well.
float SavedMusicVolume() {
  const std::shared_ptr<platform::PreferenceStore> prefs = platform::PreferenceStore::Current();
  return prefs ? prefs->GetFloat(kMusicVolumeKey, 1.0f) : 1.0f;
}

VersionChecker& Checker() {
  return *VersionChecker::Instance();
}

// The disk-space check for what the update still has to download.
double CheckDiskFor(std::uint64_t kilobytes) {
  const double megabytes = UpdateNumbers::Megabytes(kilobytes);
  OpsBushManager::Get()->CheckGameDiskFull(megabytes);
  return megabytes;
}

}  // namespace

void UIUpdate::DescribeFields(engine::FieldList& fields) {
  fields.Add("UIRoot", &UIUpdate::UIRoot);
  fields.Add("progressBar", &UIUpdate::progressBar);
  fields.Add("tipsText", &UIUpdate::tipsText);
  fields.Add("speedText", &UIUpdate::speedText);
  fields.Add("verText", &UIUpdate::verText);
  fields.Add("BgmAudio", &UIUpdate::BgmAudio);
  fields.Add("rawImage", &UIUpdate::rawImage);
}

void UIUpdate::OnStart() {
  LogMissingFields();
  if (RawBgLoader* loader = RawBgLoader::Instance()) {
    loader->InstantiateRawBgTo(rawImage.Get());
  } else {
    base::Log::Error(kDomain, "Start: there is no RawBgLoader, so the screen has no background");
  }
  // The volume is set before IE_StartCheck activates the audio node, so the music does not begin
  // at another level.
  if (BgmAudio) BgmAudio->SetVolume(SavedMusicVolume());
  UpdateVerText();
  // The panel stays hidden until the checker reports that resources need an update.
  ShowPanel(false);
  // The checker outlives the screen until the screen disposes it; a destroyed screen hears nothing.
  Checker().SetEventCallback([self = engine::Ref<UIUpdate>(this)](CheckVersionMsg& message) {
    if (UIUpdate* screen = self.Get()) screen->OnVersionEvent(message);
  });
  // Started after the callback is registered, so that no event of the check is missed.
  StartRoutine(IE_StartCheck());
}

engine::Routine UIUpdate::IE_StartCheck() {
  co_await engine::WaitSeconds(kCheckDelay);
  if (BgmAudio) BgmAudio->GetNode().SetActive(true);
  Checker().SendCheckVerion();
}

// The image lets go of its texture before the texture is destroyed, so it does not refer to a
// destroyed asset in between.
void UIUpdate::OnDestroy() {
  if (rawImage) {
    if (const engine::Ref<engine::Texture> shown = rawImage->GetTexture()) {
      rawImage->SetTexture(nullptr);
      engine::DestroyAsset(*shown);
    }
  }
  Checker().Dispose();
}

// Handles one step of the update per event. The retry callbacks ignore the number they receive and
// capture no screen, since they talk to the shared checker alone.
void UIUpdate::OnVersionEvent(CheckVersionMsg& message) {
  switch (message.e) {
    case E::Begin:
      ShowPanel(false);
      break;
    case E::RequestCheckUpdateBag:
      ShowStoreUpdateAlert();
      break;
    case E::RequestCheckUpdateRes:
      ShowPanel(true);
      SetTips(LanguageText::Get("t8"));
      SetSpeed("");
      SetBar(0);
      break;
    case E::RequestCheckUpdateNothing:
    case E::EnterAudit:
      EnterGame(GameConst::IsAudit);
      break;
    case E::RequestCheckUpdateError:
      // Repeats the whole version check, as no answer was obtained to go on from.
      ShowConfirmTipsAlert(LanguageText::Get("t6"), [](int) { Checker().SendCheckVerion(); });
      break;
    case E::DownloadVersionResError:
      // Repeats just the download of the version list; the check before it is not run again.
      ShowConfirmTipsAlert(LanguageText::Get("t9"), [](int) { Checker().DownloadVersionRes(); });
      break;
    case E::DownloadVersionResSuccess:
      SetTips(LanguageText::Get("t10"));
      break;
    case E::CheckNeedUpdateFileSuccess:
      AskToDownload();
      break;
    case E::CheckNeedUpdateFileFailed:
      // Nothing is owed: the empty download writes the server's list and ends in DownloadAllFileSuccess,
      // which enters the game. Asking the server again would only bring the same answer.
      Checker().StartDownload(kDownloadTimeout);
      break;
    // Listed without an action so that they do not reach the default branch, which logs an error.
    case E::DownloadSingleFileBegin:
    case E::DownloadSingleFileSuccess:
      break;
    case E::DownloadSingleFileError:
      // The disk check is repeated here, since the space may have run short during the download.
      CheckDiskFor(Checker().GetTotalDownloadSize());
      SetSpeed("");
      ShowConfirmTipsAlert(LanguageText::Get("t13"), [](int) { Checker().StartDownload(kDownloadTimeout); });
      break;
    case E::DownloadSingleFileProgress:
      ShowDownloadProgress();
      break;
    case E::DownloadAllFileSuccess:
      ShowDone();
      break;
    default:
      base::Log::Error(kDomain, "有未实现的事件:{0}", CheckVersionEventName(message.e));
      break;
  }
}

// Without the alert the event is logged and the screen stays where it is; the game is not entered.
void UIUpdate::ShowStoreUpdateAlert() {
  LaunchTipsAlert* alert = LaunchTipsAlert::Instance();
  if (alert == nullptr) {
    base::Log::Error(kDomain, "the store update cannot be offered: there is no LaunchTipsAlert");
    return;
  }
  alert->SetTipText(LanguageText::Get("t16"));
  alert->SetConfirmBtnTitleText(LanguageText::Get("t17"));
  // The alert stays: the game cannot go on without the store's version.
  alert->ShowSingle([](int) { Util::OpenURL(Checker().info->JumpUrl); }, false);
}

void UIUpdate::AskToDownload() {
  const double megabytes = CheckDiskFor(Checker().GetTotalDownloadSize());
  ShowConfirmTipsAlert(base::Format(LanguageText::Get("t12"), megabytes),
                       [self = engine::Ref<UIUpdate>(this)](int) {
                         // The tracking needs the screen, while the download starts even if the
                         // screen is gone by the time the player confirms.
                         if (UIUpdate* screen = self.Get()) screen->OnEventUpdateBegin();
                         Checker().StartDownload(kDownloadTimeout);
                       });
  // The title follows ShowConfirmTipsAlert because that call sets the start-up texts first. A
  // missing alert was already logged there, so it is passed over here.
  if (LaunchTipsAlert* alert = LaunchTipsAlert::Instance())
    alert->SetConfirmBtnTitleText(LanguageText::Get("t20"));
}

void UIUpdate::ShowDownloadProgress() {
  // The progress is a fraction: 0.25 fills a quarter of the bar and goes into the text as 25.
  const float progress = Checker().GetDownloadProgress();
  SetBar(progress);
  SetTips(base::Format(LanguageText::Get("t18"), UpdateNumbers::RoundTwoDecimals(progress * 100)));
  SetSpeed(base::Format(LanguageText::Get("t19"),
                        UpdateNumbers::RoundTwoDecimals(Checker().GetDownloadSpeedKB())));
}

// Also reached after the empty download that CheckNeedUpdateFileFailed starts. The version text
// from OnStart is fetched again, and the game is entered last, when the screen is complete.
void UIUpdate::ShowDone() {
  SetTips(LanguageText::Get("t15"));
  SetSpeed("");
  SetBar(1);
  UpdateVerText();
  OnEventUpdateEnd();
  EnterGame(GameConst::IsAudit);
}

// Review mode and normal mode start the game in the same way, so the argument is not used.
void UIUpdate::EnterGame(bool /*isAudit*/) {
  GameLogic::GameStart();
}

void UIUpdate::UpdateVerText() {
  // Review mode shows no version at all.
  if (verText) verText->SetText(GameConst::IsAudit ? std::string() : Checker().GetFullVersionAndBuildForUI());
}

// The callback runs from the alert alone: when there is none, the message is logged, the callback
// is dropped and the step it stands for does not happen. The true passed to ShowSingle is what
// sets these alerts apart from the store alert, which stays open.
void UIUpdate::ShowConfirmTipsAlert(const std::string& tips, DelegateInt cb) {
  LaunchTipsAlert* alert = LaunchTipsAlert::Instance();
  if (alert == nullptr) {
    base::Log::Error(kDomain, "ShowConfirmTipsAlert: there is no LaunchTipsAlert to show \"{0}\"", tips);
    return;
  }
  alert->SetStartupTexts(tips);
  alert->ShowSingle(std::move(cb), true);
}

// Called when the player confirms the download; a retry after a failed file starts the download
// directly and is not tracked as a second start.
void UIUpdate::OnEventUpdateBegin() {
  AnalyticsTools::Instance().Track("updateVersionStart");
}

void UIUpdate::OnEventUpdateEnd() {
  AnalyticsTools::Instance().Track("updateVersionEnd");
}

// Reports missing scene references once at the start. The small setters below test their field
// silently, so a missing text or bar costs that part of the display and does not fill the log at
// every progress event.
void UIUpdate::LogMissingFields() const {
  const std::pair<const char*, bool> fields[] = {
      {"UIRoot", static_cast<bool>(UIRoot)},     {"progressBar", static_cast<bool>(progressBar)},
      {"tipsText", static_cast<bool>(tipsText)}, {"speedText", static_cast<bool>(speedText)},
      {"verText", static_cast<bool>(verText)},   {"BgmAudio", static_cast<bool>(BgmAudio)},
      {"rawImage", static_cast<bool>(rawImage)}};
  for (const auto& [name, set] : fields) {
    if (!set) base::Log::Error(kDomain, "{0} is not set in the scene, so the screen shows less", name);
  }
}

void UIUpdate::SetTips(const std::string& text) {
  if (tipsText) tipsText->SetText(text);
}

void UIUpdate::SetSpeed(const std::string& text) {
  if (speedText) speedText->SetText(text);
}

void UIUpdate::SetBar(float fill) {
  if (progressBar) progressBar->SetFillAmount(fill);
}

void UIUpdate::ShowPanel(bool shown) {
  if (UIRoot) UIRoot->SetActive(shown);
}
