/*
 * Runs the foreground update from the local version list to the finished download. Init reads the
 * local list, SendCheckVerion asks the server, and its answer either ends the check or leads to
 * fetching the server's list, comparing it and building download groups. The flow then waits for
 * StartDownload, after which a routine polls the groups once per frame until they fail or finish
 * and the new list is saved. Each step reports through Send, which reuses one message object. A
 * journal on disk records finished files, so that an interrupted update resumes instead of
 * starting over.
 */
#include "client/update/VersionChecker.h"

#include <algorithm>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "client/boot/BootStages.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/files/FileUtils.h"
#include "client/net/GameNet.h"
#include "client/resources/BundleMananger.h"
#include "client/update/FileDownloadGroup.h"
#include "client/update/FileTool.h"
#include "client/update/UpdatePlan.h"
#include "client/update/VersionBuild.h"
#include "client/update/VersionListText.h"
#include "client/update/VersionSilent.h"
#include "client/update/detail/VersionCheckMessages.h"
#include "engine/World.h"
#include "platform/web/FileUri.h"
#include "platform/web/WebRequest.h"
#include "script/HotfixRegistry.h"

// Each slot named in a KEEL_HOTFIX line below has its entry here. Helpers such as FailList,
// FinishDownload, Send and the Run routines have no slot and are reached through the methods that
// do.
KEEL_REGISTER_HOTFIX(VersionChecker, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_get_Instance);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_get_IsInited);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_SendCheckVerion);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_CheckVersionBack);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_DownloadVersionRes);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_StartDownload);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_StopDownload);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_SetDownloadGroupCount);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_SetEventCallback);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_GetFileList);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_GetCurVerionCode);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_GetFullVersionName);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_GetFullVersionAndBuildForUI);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_GetDownloadProgress);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_GetDownloadSpeedKB);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_GetTotalDownloadSize);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_IE_ReadVersionRes);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_EventCallback);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_IE_DownloadVersionRes);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_MergeLocalWithServerFileList);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_CheckNeedUpdateFileList);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_StartCheckDownloadGroupStatus);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_StopCheckDownloadGroupStatus);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_IE_CheckDownloadGroupStatus);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_OnUpdateProgress);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_UpdateAndSaveServerVersionRes);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_WriteFileList);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_GetFileListFromContent);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_GetVersionCodeFromContent);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_DownloadTmpPath);
KEEL_REGISTER_HOTFIX(VersionChecker, Hotfix0_TmpPathOfVersionFile);

namespace {

constexpr const char* kDomain = "VersionChecker";
using E = CHECK_VERSION_EVENT;

// Null, logged, when no HostRunner has woken: the checker's routines have nowhere to run.
HostRunner* Host(const char* what) {
  HostRunner* host = HostRunner::Instance();
  if (host == nullptr) base::Log::Error(kDomain, "{0}: no HostRunner to run on", what);
  return host;
}

// Tells a watching host how far the download is: files finished in this run, kilobytes of all groups.
void ReportDownloadProgress(const VersionChecker& checker) {
  // Done plus left gives the total: 30 finished and 70 needed files are reported as 30 of 100.
  // Entries taken over from an earlier run's journal count as finished too.
  const int left = checker.needUpdateFileList ? static_cast<int>(checker.needUpdateFileList->size()) : 0;
  const int done =
      checker.completeDownloadFileList ? static_cast<int>(checker.completeDownloadFileList->Size()) : 0;
  std::uint64_t kilobytes = 0;
  for (const std::shared_ptr<FileDownloadGroup>& group : *checker.downloadGroups)
    kilobytes += group->GetHasDownloadSize();
  // Group sizes and the total are in kilobytes while the stages take bytes, hence the factor: 2 KB
  // are reported as 2048.
  BootStages::Progress(BootStage::Download, {.filesDone = done,
                                             .filesTotal = done + left,
                                             .bytesDone = kilobytes * 1024,
                                             .bytesTotal = checker.totalDownloadSize * 1024});
}

}  // namespace

VersionChecker::VersionChecker() {
  KEEL_HOTFIX_CTOR(VersionChecker, c_Hotfix0_ctor);
}

VersionChecker* VersionChecker::Instance() {
  KEEL_HOTFIX_STATIC(VersionChecker, Hotfix0_get_Instance);
  return &Single<VersionChecker>::Instance();
}

// Returns at once; the result arrives in d when the read ends. Without a HostRunner nothing is
// started and d is not called.
void VersionChecker::Init(DelegateBool d) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_Init, d);
  if (HostRunner* host = Host("Init")) host->StartRoutine(IE_ReadVersionRes(std::move(d)));
}

bool VersionChecker::IsInited() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_get_IsInited);
  return _isInited;
}

// Depends on localVersionFile, which RunReadVersionRes may switch, so the path is built anew on
// each call instead of being stored.
std::string VersionChecker::DataFolderListPath() const {
  return BundleMananger::OutPath() + localVersionFile;
}

// A plain function, not a coroutine: the slot is consulted at the call, and the co_await code
// lives in RunReadVersionRes because one function cannot mix a plain return with co_await.
engine::Routine VersionChecker::IE_ReadVersionRes(DelegateBool d) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_IE_ReadVersionRes, d);
  return RunReadVersionRes(std::move(d));
}

// Tries the data folder first, since a finished update writes its list there, and the package
// second. On failure the previous list text and code stay as they were, IsInited stays false and d
// gets false.
engine::Routine VersionChecker::RunReadVersionRes(DelegateBool d) {
  _isInited = false;
  if (!GameConst::isFullPackage) {
    localVersionFile =
        GameConst::isOpenBattle ? "res/versionsilentbase.res" : "res/versionsilentbase_nobattle.res";
  }
  const std::string dataPath = DataFolderListPath();
  // The journal lies beside the list: "x.res" gets "x.res.update". The name carries no version, so
  // a journal can outlive a change of the server's version; the MD5 comparison in the merge sorts
  // out what still holds.
  tmpPathOfVersionFile = dataPath + ".update";

  std::optional<std::string> text;
  std::string error;
  if (FileTool::Exists(dataPath)) {
    co_await IE_ReadListText(dataPath, text, error);
    // A damaged copy in the data folder must not lock the player out: the packaged list still holds.
    if (!text) base::Log::Error(kDomain, "ReadVersionRes: {0}; reading the packaged list instead", error);
  }
  // Reached when the data folder has no list or its list was rejected. A failure here overwrites
  // the earlier error, so the text logged below is about the package.
  if (!text)
    co_await IE_ReadListText(FileUtils::Mapper(BundleMananger::InPath() + localVersionFile), text, error);
  if (text) {
    localVersionFileText = std::move(*text);
    localVersionCode = GetVersionCodeFromContent(localVersionFileText);
    _isInited = true;
  } else {
    base::Log::Error(kDomain, "{0}", error);
  }
  if (d) d(_isInited);
}

// Sets text only for a list that passed every check, otherwise error. Both references point into
// the awaiting caller's coroutine frame, so the caller must stay suspended on this routine until
// it ends.
engine::Routine VersionChecker::IE_ReadListText(std::string path, std::optional<std::string>& text,
                                                std::string& error) {
  const std::string uri = platform::FileUri(path);
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(uri);
  co_await request->Send();
  if (!request->Succeeded()) {
    error = base::Format("ReadVersionRes error:{0},path:{1}", request->Error(), uri);
  } else if (std::optional<std::string> plain = FileUtils::DecrpytFileBytes2String(request->Body()); !plain) {
    error = base::Format("ReadVersionRes error:the file layer of {0} does not decode", path);
  } else if (!VersionListText::Parse(*plain, path) || !VersionListText::VersionCode(*plain, path)) {
    // Both the entries and the version code must be readable, so the "0" that
    // GetVersionCodeFromContent falls back to does not arise from a list accepted here.
    error = base::Format("ReadVersionRes error:{0} is no version list", path);
  } else {
    // The variable declared in the earlier condition stays in scope through the rest of the if
    // chain, which is why it can be moved from here.
    text = std::move(plain);
  }
  request->Dispose();
}

// Init's read should have finished first, because the request carries localVersionCode. The answer
// is handled later in the callback, which holds a bare this, so the checker must outlive the
// request.
void VersionChecker::SendCheckVerion() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_SendCheckVerion);
  BootStages::Enter(BootStage::VersionCheck);
  Send(E::Begin);
  GameNet* net = GameNet::Instance();
  // The receiver has already been told Begin, so this path must also end in an event, or it would
  // wait for an answer that cannot come.
  if (net == nullptr) {
    base::Log::Error(kDomain, "SendCheckVerion: there is no GameNet to send the version check with");
    Send(E::RequestCheckUpdateError);
    return;
  }
  net->SendShort(
      1, "version/check", update_detail::VersionRequestJson(localVersionCode), false,
      [this](bool isSuccess, const std::string& responseJson, int, const std::string&, const std::string&) {
        if (isSuccess) {
          CheckVersionBack(responseJson);
        } else {
          Send(E::RequestCheckUpdateError);
        }
      });
}

void VersionChecker::CheckVersionBack(const std::string& backJson) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_CheckVersionBack, backJson);
  base::Log::Info(kDomain, "version 返回：{0}", backJson);
  // Kept before parsing, so that the raw answer can be looked at even when it is rejected.
  info->serverJson = backJson;
  if (!update_detail::ReadVersionReply(backJson, *info)) {
    Send(E::RequestCheckUpdateError);
    return;
  }
  // A store update wins over everything else: it returns before the audit settings are applied and
  // before the background updater is set up.
  if (info->code == update_detail::kStoreUpdateCode) {
    Send(E::RequestCheckUpdateBag);
    return;
  }
  // Before the event, so that a receiver may start the game on 4 or 6 at once.
  GameNet::RemoteAuditServerUrl = info->auditApi;
  GameConst::IsAudit = info->audit;
  VersionSilent::Instance().Init(std::to_string(info->resversion), info->resPath);
  // Audit wins over a resource update: an answer with both the audit flag and the resource code
  // sends EnterAudit and downloads nothing.
  if (info->audit) {
    Send(E::EnterAudit);
  } else if (info->code == update_detail::kResourceUpdateCode) {
    Send(E::RequestCheckUpdateRes);
    DownloadVersionRes();
  } else {
    Send(E::RequestCheckUpdateNothing);
  }
}

// Uses the server list cached by an earlier try if there is one, else downloads it. The cache name
// contains the resource version, so a list kept for version 57 is not picked up for version 58.
void VersionChecker::DownloadVersionRes() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_DownloadVersionRes);
  const std::string cache = DownloadTmpPath(DataFolderListPath());
  // Checked even when the list is cached, because the resource files themselves are fetched from
  // this URL as well.
  if (!UpdatePlan::IsWebUrl(info->resPath)) {
    FailList(base::Format("the resource URL \"{0}\" is not an http or https URL", info->resPath));
    return;
  }
  HostRunner* host = Host("DownloadVersionRes");
  if (host == nullptr) {
    FailList("no HostRunner to run on");
    return;
  }
  if (FileTool::Exists(cache)) {
    // The empty save path tells the routine that the text comes from the cache and need not be
    // written again.
    host->StartRoutine(IE_DownloadVersionRes(platform::FileUri(cache), std::string()));
  } else {
    host->StartRoutine(IE_DownloadVersionRes(info->resPath + localVersionFile, cache));
  }
}

engine::Routine VersionChecker::IE_DownloadVersionRes(std::string url, std::string savePath) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_IE_DownloadVersionRes, url, savePath);
  return RunDownloadVersionRes(std::move(url), std::move(savePath));
}

// Fetches the list, compares it with the local list and the journal, and plans the download. Any
// failure on the way ends in FailList, so the receiver always gets an event. An empty savePath
// means that url points at the cached copy.
engine::Routine VersionChecker::RunDownloadVersionRes(std::string url, std::string savePath) {
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(url);
  request->SetTimeout(kListTimeoutSeconds);
  co_await request->Send();
  // The results are copied out before Dispose, because they are still needed after the request is
  // released.
  const bool fetched = request->Succeeded();
  const std::string error = request->Error();
  const std::string text = request->Text();
  request->Dispose();
  if (!fetched) {
    base::Log::Error(kDomain, "下载文件失败,url:{0}, error:{1}", url, error);
    FailList(error);
    co_return;
  }
  // Parsed before it is kept: a list that does not parse is never cached, and a cached one that does
  // not parse goes, so that the next try downloads it again.
  auto parsed = VersionListText::Parse(text, url);
  if (!parsed) {
    if (savePath.empty()) FileTool::Delete(DownloadTmpPath(DataFolderListPath()));
    FailList(parsed.Error());
    co_return;
  }
  if (!savePath.empty()) {
    FileTool::Delete(savePath);
    if (!FileTool::WriteAllText(savePath, text, FileTool::UTF8EncodingFalse)) {
      FailList(base::Format("the server list could not be kept in {0}", savePath));
      co_return;
    }
  }
  // Tells only that the text arrived and parsed. The lists are filled and compared after this
  // event, so a receiver cannot start the download from it yet.
  Send(E::DownloadVersionResSuccess);
  serverFileList = std::move(parsed).Value();
  localFileList = GetFileListFromContent(localVersionFileText);
  if (FileTool::Exists(tmpPathOfVersionFile)) {
    // The journal goes through the same parser as a version list, so its lines must keep the
    // list's format.
    completeDownloadFileList = GetFileListFromContent(FileTool::ReadAllText(tmpPathOfVersionFile, {}));
    if (!completeDownloadFileList) {
      // Only proofs are lost: the files it named are fetched again.
      base::Log::Error(kDomain, "the journal {0} does not parse; it is dropped", tmpPathOfVersionFile);
      FileTool::Delete(tmpPathOfVersionFile);
    }
  }
  // The order matters: the merge fills needUpdateFileList, which the next call turns into paths,
  // sizes and groups.
  MergeLocalWithServerFileList();
  CheckNeedUpdateFileList();
}

// Send changes only msg.e, so the error text stays in the message through later events until
// another failure replaces it or Dispose clears it.
void VersionChecker::FailList(const std::string& error) {
  msg.error = error;
  Send(E::DownloadVersionResError);
}

// Needs serverFileList to be set. A local list that did not parse counts as empty, so every server
// file is fetched except those the journal proves.
void VersionChecker::MergeLocalWithServerFileList() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_MergeLocalWithServerFileList);
  needUpdateFileList = UpdatePlan::Merge(*serverFileList, localFileList.value_or(VersionFileMap()),
                                         completeDownloadFileList ? &*completeDownloadFileList : nullptr);
}

// Turns the needed files into a plan and then stops: the download begins only when someone calls
// StartDownload. The total is zeroed first, so a plan that fails leaves no old size behind.
void VersionChecker::CheckNeedUpdateFileList() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_CheckNeedUpdateFileList);
  totalDownloadSize = 0;
  const auto total = UpdatePlan::Locate(*needUpdateFileList, BundleMananger::OutPath(), info->resPath,
                                        std::to_string(info->resversion));
  if (!total) {
    FailList(total.Error());
    return;
  }
  totalDownloadSize = *total;
  // Files are dealt out in turn: 10 files over 4 groups give groups of 3, 3, 2 and 2.
  downloadGroups = UpdatePlan::BuildGroups(*needUpdateFileList, downloadGroupCount);
  // The "Failed" event here means that there are no kilobytes to fetch. StartDownload still works
  // after it: without groups, the first poll finds everything done and the new list is written.
  Send(totalDownloadSize > 0 ? E::CheckNeedUpdateFileSuccess : E::CheckNeedUpdateFileFailed);
}

// Also serves as the retry, since the groups survive a stop. It is refused before a comparison and
// again after a finished update, which clears serverFileList.
void VersionChecker::StartDownload(int timeout) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_StartDownload, timeout);
  StopDownload();
  if (!serverFileList || !downloadGroups) {
    base::Log::Error(kDomain, "StartDownload: no server list has been compared yet");
    return;
  }
  for (const std::shared_ptr<FileDownloadGroup>& group : *downloadGroups) {
    group->SetTimeout(timeout);
    // Installed before the group starts, so that no finished file is missed. The file is journaled
    // before the event goes out, so the receiver sees a state that a restart would also find.
    group->eventSingleFileDownload = [this](FileDownloadGroup&, const std::shared_ptr<UpdateFileInfo>& file) {
      UpdateAndSaveServerVersionRes(file);
      std::erase(*needUpdateFileList, file);
      Send(E::DownloadSingleFileSuccess);
    };
    group->StartDownload();
  }
  BootStages::Enter(BootStage::Download);
  Send(E::DownloadSingleFileBegin);
  StartCheckDownloadGroupStatus();
}

// Polling ends before the groups are halted, so no more progress is reported for them. The groups
// are kept for a later StartDownload.
void VersionChecker::StopDownload() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_StopDownload);
  StopCheckDownloadGroupStatus();
  if (!downloadGroups) return;
  for (const std::shared_ptr<FileDownloadGroup>& group : *downloadGroups) group->StopDownload();
}

void VersionChecker::StartCheckDownloadGroupStatus() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_StartCheckDownloadGroupStatus);
  StopCheckDownloadGroupStatus();
  if (HostRunner* host = Host("StartCheckDownloadGroupStatus"))
    checkDownloadStatusCor = host->StartRoutine(IE_CheckDownloadGroupStatus());
}

// Asks HostRunner directly instead of through Host, since having nothing to stop is no error worth
// logging. The handle is cleared in either case.
void VersionChecker::StopCheckDownloadGroupStatus() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_StopCheckDownloadGroupStatus);
  if (HostRunner* host = HostRunner::Instance(); host != nullptr && !checkDownloadStatusCor.IsNull())
    host->StopRoutine(checkDownloadStatusCor);
  checkDownloadStatusCor = {};
}

engine::Routine VersionChecker::IE_CheckDownloadGroupStatus() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_IE_CheckDownloadGroupStatus);
  return RunCheckDownloadGroupStatus();
}

// Polls once per frame and leaves through an error, through completion, or because the groups are
// gone.
engine::Routine VersionChecker::RunCheckDownloadGroupStatus() {
  if (!downloadGroups) co_await engine::NextFrame();
  while (true) {
    bool error = false;
    // Starts true, so an empty set of groups counts as finished. One unfinished group turns it
    // false for this pass.
    bool done = true;
    if (!downloadGroups) co_return;
    for (const std::shared_ptr<FileDownloadGroup>& group : *downloadGroups) {
      error = error || group->IsErrorPause();
      done = done && group->IsAllDownload();
    }
    // Comes before the error and completion checks, so the last amounts are still reported in the
    // final pass.
    OnUpdateProgress();
    if (error) {
      // One failed group halts all the others, so nothing is downloading while the receiver
      // decides on a retry.
      StopDownload();
      Send(E::DownloadSingleFileError);
      co_return;
    }
    if (done) break;
    co_await engine::NextFrame();
  }
  // Cleared before FinishDownload sends its event: a receiver that calls StartDownload or Dispose
  // from there would otherwise stop this routine while it is still running.
  checkDownloadStatusCor = {};
  FinishDownload();
}

void VersionChecker::FinishDownload() {
  progress.Complete();
  const std::string listPath = DataFolderListPath();
  // The journal and the cached list stay until the new list is on disk, so a failed write loses nothing
  // and the next StartDownload only writes it again.
  if (!WriteFileList(*serverFileList, listPath)) {
    base::Log::Error(kDomain, "the new version list could not be written to {0}", listPath);
    Send(E::DownloadSingleFileError);
    return;
  }
  FileTool::Delete(tmpPathOfVersionFile);
  FileTool::Delete(DownloadTmpPath(listPath));
  // Read back from disk, so that the list and code in memory match the saved file and the next
  // version check sends the new code.
  localVersionFileText = FileTool::ReadAllText(listPath, {});
  localVersionCode = GetVersionCodeFromContent(localVersionFileText);
  serverFileList.reset();
  localFileList.reset();
  completeDownloadFileList.reset();
  needUpdateFileList.reset();
  Send(E::DownloadAllFileSuccess);
}

// Called on each poll. With a total of 0 there is no progress event, but the boot stage is still
// told. At 512 of 2048 KB the current progress is 0.25.
void VersionChecker::OnUpdateProgress() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_OnUpdateProgress);
  if (!downloadGroups) return;
  const engine::Time& time = engine::World::Current().GetTime();
  if (progress.OnUpdateProgress(*downloadGroups, totalDownloadSize, static_cast<float>(time.time),
                                static_cast<float>(time.deltaTime)))
    Send(E::DownloadSingleFileProgress);
  ReportDownloadProgress(*this);
}

// Records the file in memory for later merges in this run and on disk for the next start.
// Appending one line per file means an interruption costs only the files not yet finished.
void VersionChecker::UpdateAndSaveServerVersionRes(const std::shared_ptr<UpdateFileInfo>& file) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_UpdateAndSaveServerVersionRes, file);
  if (!completeDownloadFileList) completeDownloadFileList.emplace();
  completeDownloadFileList->Set(file);
  VersionListText::AppendJournalLine(tmpPathOfVersionFile, *file);
}

bool VersionChecker::WriteFileList(const VersionFileMap& files, const std::string& savePath) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_WriteFileList, files, savePath);
  return VersionListText::Write(files, savePath);
}

std::optional<VersionFileMap> VersionChecker::GetFileListFromContent(const std::string& content) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_GetFileListFromContent, content);
  auto parsed = VersionListText::Parse(content, localVersionFile);
  if (!parsed) return std::nullopt;
  return std::move(parsed).Value();
}

// Falls back to "0" when the text has no readable code, so callers always get something to send
// and show.
std::string VersionChecker::GetVersionCodeFromContent(const std::string& content) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_GetVersionCodeFromContent, content);
  auto code = VersionListText::VersionCode(content, localVersionFile);
  return code ? std::move(code).Value() : std::string("0");
}

// With resversion 57, "a.res" becomes "a.res.57.download", the same pattern that
// UpdatePlan::Locate gives the resource files. It needs the server's answer, as resversion is 0
// before that.
std::string VersionChecker::DownloadTmpPath(const std::string& path) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_DownloadTmpPath, path);
  return path + "." + std::to_string(info->resversion) + ".download";
}

std::string VersionChecker::TmpPathOfVersionFile() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_TmpPathOfVersionFile);
  return tmpPathOfVersionFile;
}

// Counts below 1 become 1. A change takes effect at the next comparison, because groups already
// built are not split again.
void VersionChecker::SetDownloadGroupCount(int count) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_SetDownloadGroupCount, count);
  downloadGroupCount = std::max(1, count);
}

// There is one receiver: setting a new one replaces the old, and an empty one silences the events.
void VersionChecker::SetEventCallback(DelegateVersionEvent callback) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_SetEventCallback, callback);
  _eventCallback = std::move(callback);
}

// Parses the local list on every call, so the entries are fresh objects and changing them does not
// affect a running update. The map is empty if the text does not parse. Entries marked
// isVersionInfo are not filtered out, unlike in the merge.
VersionChecker::FileList VersionChecker::GetFileList() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_GetFileList);
  FileList files;
  if (auto parsed = GetFileListFromContent(localVersionFileText)) {
    for (const std::shared_ptr<UpdateFileInfo>& entry : parsed->Entries()) files[entry->key] = entry;
  }
  return files;
}

std::string VersionChecker::GetCurVerionCode() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_GetCurVerionCode);
  return localVersionCode;
}

// Application version "1.4.0", store id 12 and list code "57" give "1.4.0.12.57".
std::string VersionChecker::GetFullVersionName() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_GetFullVersionName);
  return base::Format("{0}.{1}.{2}", engine::World::Current().App().Facts().version, GameConst::StoreId,
                      localVersionCode);
}

std::string VersionChecker::GetFullVersionAndBuildForUI() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_GetFullVersionAndBuildForUI);
  return base::Format("Ver:{0}  Build:{1}", GetFullVersionName(), VersionBuild::buildDate);
}

// The eased value, which may trail the true one: with 0.2 at the last sample, 0.3 now and half a
// second since, it returns 0.25.
float VersionChecker::GetDownloadProgress() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_GetDownloadProgress);
  return progress.GetDownloadProgress();
}

// Holds the last measured value between samples: 600 KB gained over 0.4 seconds read as 1500 until
// the next one.
float VersionChecker::GetDownloadSpeedKB() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_GetDownloadSpeedKB);
  return progress.GetDownloadSpeedKB();
}

// The size of the whole plan in kilobytes; it does not shrink as files finish.
std::uint64_t VersionChecker::GetTotalDownloadSize() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_GetTotalDownloadSize);
  return totalDownloadSize;
}

// Ends a run and forgets its plan. The local list, its code, the inited flag, the server's answer
// and the group count stay, so another check can follow without Init, but the callback must be set
// again.
void VersionChecker::Dispose() {
  KEEL_HOTFIX(VersionChecker, Hotfix0_Dispose);
  // Must come first, as it needs the groups that are dropped below.
  StopDownload();
  _eventCallback = nullptr;
  needUpdateFileList.reset();
  downloadGroups.reset();
  serverFileList.reset();
  localFileList.reset();
  completeDownloadFileList.reset();
  msg.error.clear();
  msg.e = E::None;
  totalDownloadSize = 0;
  progress.Reset();
}

void VersionChecker::EventCallback(CheckVersionMsg& message) {
  KEEL_HOTFIX(VersionChecker, Hotfix0_EventCallback, message);
  // A copy: the receiver may replace itself while it runs.
  if (DelegateVersionEvent callback = _eventCallback) callback(message);
}

// The receiver gets the shared message itself. If it triggers another step from inside its
// callback, msg.e already holds the later event when that call returns, so it should read the
// event first.
void VersionChecker::Send(CHECK_VERSION_EVENT e) {
  msg.e = e;
  EventCallback(msg);
}
