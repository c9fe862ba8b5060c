/*
 * Runs the first start: OnStart either goes on to the next scene or has DecryptUncompress create
 * an UnpackPass, whose workers write the files while the routine IE_Uncompress polls it once a
 * frame. When the pass is done, the version lists are marked, the done flag is set, and the local
 * version list is read again before the next scene loads. An error ends the routine and shows an
 * alert whose retry comes back to DecryptUncompress. The routine and pass_ share ownership of the
 * pass, so the routine has to be stopped before the old pass is given up.
 */
#include "client/update/UIInit.h"

#include <filesystem>
#include <vector>

#include "base/Log.h"
#include "client/boot/BootStages.h"
#include "client/boot/LaunchTipsAlert.h"
#include "client/config/GameConst.h"
#include "client/files/FileUtils.h"
#include "client/lang/LanguageText.h"
#include "client/net/AnalyticsTools.h"
#include "client/resources/BundleMananger.h"
#include "client/update/detail/FirstRunSteps.h"
#include "client/update/unpack/UnpackPass.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "platform/AtomicFile.h"
#include "platform/PosixFile.h"

KEEL_REGISTER_COMPONENT(UIInit, "UIInit")

namespace {

constexpr const char* kDomain = "UIInit";
constexpr const char* kNoBattleList = "res/versionsilentbase_nobattle.res";
// The marker runs along a bar from -650 to 602.
constexpr float kMarkerStart = -650;
// 602 - (-650) = 1252; half the progress puts the marker at 0.5 * 1252 - 650 = -24.
constexpr float kMarkerSpan = 1252;
constexpr float kMarkerY = 32;

// Lines ended by a line feed, a carriage return or both; no empty line after a last line end.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // A carriage return with a line feed behind it is one line end, so "a\r\nb" gives two lines
    // and no empty one between. At the end of the text compare looks at the one character left,
    // finds no pair and the step is 1.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

// One more than the number of semicolons: "a;b;c;d" has four fields, and an empty line counts as
// one.
std::size_t FieldCount(const std::string& line) {
  std::size_t count = 1;
  for (char c : line) count += c == ';' ? 1 : 0;
  return count;
}

}  // namespace

UIInit::UIInit() = default;
UIInit::~UIInit() = default;

void UIInit::DescribeFields(engine::FieldList& fields) {
  fields.Add("UIRoot", &UIInit::UIRoot);
  fields.Add("progressBar", &UIInit::progressBar);
  fields.Add("tipsText", &UIInit::tipsText);
  fields.Add("progressImgTransform", &UIInit::progressImgTransform);
}

void UIInit::OnStart() {
  if (UIRoot) UIRoot->SetActive(false);
  if (!GameConst::isCompressed || GameConst::IsUncompressDone()) {
    OnUncompressFinish(false);
  } else {
    DecryptUncompress();
  }
}

void UIInit::OnDisable() {
  StopUncompressCor();
}

void UIInit::OnDestroy() {
  pass_.reset();
}

void UIInit::DecryptUncompress() {
  BootStages::Enter(BootStage::Unpack);
  AnalyticsTools::Instance().Track("Uncompress_begin");
  if (UIRoot) UIRoot->SetActive(true);
  // A retry comes through here as well, so the bar has to go back to the start.
  ShowProgress(0);
  if (tipsText) tipsText->SetText(LanguageText::Get("t1"));
  StopUncompressCor();
  // The previous pass's workers end before the new pass writes the same files.
  pass_.reset();
  pass_ = std::make_shared<update::UnpackPass>(FileUtils::FileMap(), BundleMananger::InPath(),
                                               BundleMananger::OutPath(), &FileUtils::DecrpytFileBytes);
  corUncmpress = StartRoutine(IE_Uncompress(pass_));
}

void UIInit::StopUncompressCor() {
  if (!corUncmpress.IsNull()) StopRoutine(corUncmpress);
  // The handle is cleared so that a second call, as from OnDisable after a retry, does not stop
  // the same routine twice.
  corUncmpress = {};
}

engine::Routine UIInit::IE_Uncompress(std::shared_ptr<update::UnpackPass> pass) {
  const int total = pass->Total();
  // With nothing to unpack no worker is started, and the division by total below is not reached.
  if (total == 0) {
    OnUncompressFinish(true);
    co_return;
  }
  pass->Start();
  while (!pass->IsDone()) {
    if (pass->IsError()) {
      // The routine is ending by itself, so its handle is dropped here; the retry's
      // StopUncompressCor then finds nothing to stop.
      corUncmpress = {};
      AnalyticsTools::Instance().Track("Uncompress_FileFailure");
      ShowErrTips(LanguageText::Get("t5"));
      co_return;
    }
    // Both counts become float before the division, as whole numbers would give 0 until the end: 3
    // of 12 files is 0.25.
    ShowProgress(static_cast<float>(pass->HasDecryptCount()) / static_cast<float>(total));
    BootStages::Progress(
        BootStage::Unpack,
        {.filesDone = pass->HasDecryptCount(), .filesTotal = total, .bytesDone = pass->BytesWritten()});
    co_await engine::NextFrame();
  }
  // The lists lie in the folder the pass writes to, so they are marked after it is done. The done
  // flag is set after that: a process ended in between unpacks again at the next start instead of
  // going on with unmarked lists.
  RewriteVersionRes("res/version.res");
  RewriteVersionRes("res/versionsilentbase.res");
  // This list is optional; testing for it first avoids the warning RewriteVersionRes logs for a
  // list it cannot read.
  if (std::filesystem::exists(BundleMananger::OutPath() + kNoBattleList)) RewriteVersionRes(kNoBattleList);
  if (progressBar) progressBar->SetFillAmount(1);
  BootStages::Progress(BootStage::Unpack,
                       {.filesDone = total, .filesTotal = total, .bytesDone = pass->BytesWritten()});
  GameConst::SetIsUncompressDone(true);
  AnalyticsTools::Instance().Track("Uncompress_finish");
  OnUncompressFinish(true);
}

void UIInit::ShowProgress(float fraction) {
  if (progressBar) progressBar->SetFillAmount(fraction);
  if (progressImgTransform)
    progressImgTransform->SetAnchoredPosition({fraction * kMarkerSpan + kMarkerStart, kMarkerY});
}

void UIInit::OnUncompressFinish(bool isUncompressed) {
  if (!isUncompressed) {
    RunScene();
    return;
  }
  // The answer may come after the screen is gone, so the callback holds a Ref and tests it instead
  // of capturing the bare pointer.
  update::detail::FirstRunSteps::AfterUnpacking([self = engine::Ref<UIInit>(this)] {
    if (self) self->RunScene();
  });
}

void UIInit::RunScene() {
  update::detail::FirstRunSteps::LoadNextScene(GetWorld());
}

void UIInit::RewriteVersionRes(const std::string& versionFileName) {
  const std::string path = BundleMananger::OutPath() + versionFileName;
  const base::Result<base::Bytes> bytes = platform::PosixFile::ReadWhole(path);
  if (!bytes) {
    base::Log::Warning(kDomain, "RewriteVersionRes: {0} is not marked: {1}", versionFileName, bytes.Error());
    return;
  }
  const FileUtils::PathMap fileMap = FileUtils::FileMap();
  std::vector<std::string> lines = SplitLines(std::string(bytes->begin(), bytes->end()));
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    // The first line is kept as it is, and so are lines of three fields or fewer. With "ui/a" +
    // RES_END in the map, "ui/a;x;10;2" has four fields and becomes "ui/a;x;10;2;1".
    if (i > 0 && FieldCount(line) > 3 &&
        fileMap.contains(line.substr(0, line.find(';')) + GameConst::RES_END))
      line += ";1";
    // Line ends go between the lines only, so the rewritten list uses plain line feeds and has
    // none after its last line.
    if (i > 0) text += '\n';
    text += line;
  }
  const base::Result<bool> written = platform::WriteFileAtomically(path, base::ToBytes(text));
  if (!written) base::Log::Error(kDomain, "RewriteVersionRes: {0}", written.Error());
}

void UIInit::ShowErrTips(const std::string& tipsMsg) {
  update::detail::FirstRunSteps::ShowRetryAlert(tipsMsg, [self = engine::Ref<UIInit>(this)] {
    if (self) self->DecryptUncompress();
  });
}
