/*
 * Extracts "game.zip" through a FastZipEngine that reports back through the callbacks of a shared
 * FastZipEventsEngine. Uncompress sets up both for each attempt; completed entries move the bar,
 * the end of the archive stores the preference and leads to OnUncompressFinish, and a failure
 * leads to an alert whose retry calls Uncompress again. unpacked_ tells OnUncompressFinish whether
 * this run extracted anything, which decides if the local version list is read again before the
 * next scene.
 */
#include "client/update/UIInitWithZip.h"

#include "base/Log.h"
#include "client/boot/Launch.h"
#include "client/config/GameConst.h"
#include "client/files/FileUtils.h"
#include "client/lang/LanguageText.h"
#include "client/net/AnalyticsTools.h"
#include "client/resources/BundleMananger.h"
#include "client/update/FastZipEngine.h"
#include "client/update/FastZipEventsEngine.h"
#include "client/update/detail/FirstRunSteps.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "platform/prefs/PreferenceStore.h"

KEEL_REGISTER_COMPONENT(UIInitWithZip, "UIInitWithZip")

namespace {

constexpr const char* kDomain = "UIInitWithZip";

}  // namespace

UIInitWithZip::UIInitWithZip() = default;
UIInitWithZip::~UIInitWithZip() = default;

void UIInitWithZip::DescribeFields(engine::FieldList& fields) {
  fields.Add("UIRoot", &UIInitWithZip::UIRoot);
  fields.Add("progressBar", &UIInitWithZip::progressBar);
  fields.Add("tipsText", &UIInitWithZip::tipsText);
}

void UIInitWithZip::OnStart() {
  GetWorld().App().Facts().sleepTimeout = -1;
  base::Log::SetFilter(base::Log::Filter::ErrorsOnly);
  if (UIRoot) UIRoot->SetActive(GameConst::isCompressed);
  const std::shared_ptr<platform::PreferenceStore> store = platform::PreferenceStore::Current();
  if (GameConst::isCompressed && !store) base::Log::Error(kDomain, "no preference store is current");
  // Only a build with compressed resources whose stored flag is not 1 extracts; a flag that was
  // not stored yet reads as 0. In the other cases unpacked_ is still false, and OnUncompressFinish
  // loads the next scene directly.
  if (GameConst::isCompressed && store && store->GetInt(PREFKEY, 0) != 1) {
    Uncompress();
  } else {
    OnUncompressFinish();
  }
}

void UIInitWithZip::OnDestroy() {
  extractor_.reset();
}

void UIInitWithZip::Uncompress() {
  AnalyticsTools::Instance().Track("Uncompress_begin");
  if (progressBar) progressBar->SetFillAmount(0);
  if (tipsText) tipsText->SetText(LanguageText::Get("t1"));
  const std::string archive = FileUtils::Mapper(BundleMananger::InPath() + "game.zip");
  const std::string target = BundleMananger::OutPath();
  base::Log::Info(kDomain, "Uncompress srcPath:{0} tarPath:{1}", archive, target);
  // An attempt starts counting at zero; entries counted before a failure would otherwise push the
  // bar of the retry too far.
  hasCompressedNum = 0;
  unpacked_ = false;

  auto events = std::make_shared<FastZipEventsEngine>();
  // Given up before the new one is made: in a plain assignment the new engine would be constructed
  // while pass-over from the old one had not yet happened, and both would exist at once.
  extractor_.reset();
  extractor_ = std::make_shared<FastZipEngine>(events);
  // The callbacks hold a Ref and test it, since the events object is shared with the engine and
  // may outlive the screen.
  const engine::Ref<UIInitWithZip> self(this);
  events->Progress = [](float percent, const std::string& name) {
    base::Log::Info(kDomain, "uncompressEvent progress:{0}, file:{1}", percent, name);
  };
  events->CompletedFile = [self](const std::string& name) {
    if (!self || !self->extractor_) return;
    ++self->hasCompressedNum;
    const std::int64_t total = self->extractor_->TotalFiles();
    // Five of 20 entries fill the bar to 0.25. While the total is 0 the bar stays empty instead of
    // dividing by zero.
    const float fraction =
        total > 0 ? static_cast<float>(self->hasCompressedNum) / static_cast<float>(total) : 0;
    base::Log::Info(kDomain,
                    "uncompressEvent CompletedFile:{0},hasCompressedNum:{1}  totalFiles:{2}, percent:{3}",
                    name, self->hasCompressedNum, total, fraction);
    if (self->progressBar) self->progressBar->SetFillAmount(fraction);
  };
  events->AllFilesUncompressed = [self](FastZipEventsEngine&) {
    if (!self) return;
    if (self->progressBar) self->progressBar->SetFillAmount(1);
    if (const std::shared_ptr<platform::PreferenceStore> store = platform::PreferenceStore::Current()) {
      store->SetInt(self->PREFKEY, 1);
      store->Save();  // a process killed now must not extract again
    }
    AnalyticsTools::Instance().Track("Uncompress_finish");
    // Set before the call below, which chooses its path by it.
    self->unpacked_ = true;
    self->OnUncompressFinish();
  };
  // The engine gets false in either case: for a screen that is gone, and from OnFailure, which
  // returns nothing else.
  events->FileFailure = [self](const std::string&, const std::string& error) {
    return self && self->OnFailure("FileFailure", "Uncompress_FileFailure", error);
  };
  events->DirectoryFailure = [self](const std::string&, const std::string& error) {
    return self && self->OnFailure("DirectoryFailure", "Uncompress_DirectoryFailure", error);
  };
  // Comes last, when all the callbacks are in place.
  extractor_->ExtractZip(archive, target, "");
}

// Both kinds of failure show the same message; they differ in the log line and the tracked event.
bool UIInitWithZip::OnFailure(const char* kind, const char* event, const std::string& error) {
  base::Log::Error(kDomain, "uncompressEvent {0}:{1}", kind, error);
  AnalyticsTools::Instance().Track(event);
  ShowErrTips(LanguageText::Get("t5"));
  return false;
}

// Reached with and without an extraction. The launch object and its two nodes may each be missing,
// in which case the change from the first-run node to the splash node is left out.
void UIInitWithZip::OnUncompressFinish() {
  if (Launch* launch = Launch::Instance()) {
    if (launch->UIInitGO) launch->UIInitGO->SetActive(false);
    if (launch->UISplashGO) launch->UISplashGO->SetActive(true);
  }
  // Once the archive is extracted the start-up goes on as the file-name form does.
  if (!unpacked_) {
    update::detail::FirstRunSteps::LoadNextScene(GetWorld());
    return;
  }
  update::detail::FirstRunSteps::AfterUnpacking([self = engine::Ref<UIInitWithZip>(this)] {
    if (self) update::detail::FirstRunSteps::LoadNextScene(self->GetWorld());
  });
}

// Confirming extracts the whole archive again with a new engine and new callbacks.
void UIInitWithZip::ShowErrTips(const std::string& tipsMsg) {
  update::detail::FirstRunSteps::ShowRetryAlert(tipsMsg, [self = engine::Ref<UIInitWithZip>(this)] {
    if (self) self->Uncompress();
  });
}
