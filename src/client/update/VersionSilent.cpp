/*
 * Updates resources in the background: Init reads the local list, and when its version code
 * differs from the given one, the server's list is fetched, parsed on the file worker and compared
 * with the local list and the journal. The owed files go to download groups, which a routine polls
 * each frame; once all are done, the server's list replaces the local one. A failed fetch or
 * download is tried again after growing pauses. Each routine remembers generation_ from its start
 * and begins no further work once Dispose has raised it. List and journal writes are queued on the
 * worker, where their order matters.
 */
#include "client/update/VersionSilent.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/files/FileUtils.h"
#include "client/net/AnalyticsTools.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/OwedFiles.h"
#include "client/update/FileTool.h"
#include "client/update/UpdatePlan.h"
#include "client/update/VersionListText.h"
#include "client/update/files/FileWorker.h"
#include "engine/World.h"
#include "platform/web/FileUri.h"
#include "platform/web/WebRequest.h"
#include "script/HotfixRegistry.h"

// These names have to match the slots tested at the head of the methods below, through which a
// script can replace a method.
KEEL_REGISTER_HOTFIX(VersionSilent, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_get_IsInited);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_IE_ReadVersionRes);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_StartDownload);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_StopDownload);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_SetDownloadGroupCount);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_SetEventCallback);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetFileList);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetFileListFromContent);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetCurVerionCode);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetFullVersionName);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetFileDownloadURL);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetNeedUpdateFileInfoByPath);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_IsNeedUpdateVersion);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_IsUpdateFinish);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetDownloadProgress);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetDownloadSpeedKB);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetTotalDownloadSize);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_DownloadVersionRes);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_IE_DownloadVersionRes);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_DownloadTmpPath);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_MergeLocalWithServerFileList);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_CheckNeedUpdateFileList);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_StartCheckDownloadGroupStatus);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_StopCheckDownloadGroupStatus);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_IE_CheckDownloadGroupStatus);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_EventCallback);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_UpdateAndSaveServerVersionRes);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_WriteFileList);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_GetVersionCodeFromContent);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_TmpPathOfVersionFile);
KEEL_REGISTER_HOTFIX(VersionSilent, Hotfix0_OnUpdateProgress);

namespace {

constexpr const char* kDomain = "VersionSilent";
using E = CHECK_VERSION_EVENT;

// The bundle manager's questions, answered by whichever updater is current.
class OwedByVersionSilent : public OwedFileSource {
 public:
  // The updater is looked up on each call instead of being stored, as this object is installed
  // while the VersionSilent constructor is still running.
  std::shared_ptr<UpdateFileInfo> GetNeedUpdateFileInfoByPath(const std::string& path) override {
    return VersionSilent::Instance().GetNeedUpdateFileInfoByPath(path);
  }
  std::string GetFileDownloadURL(const std::string& path) override {
    return VersionSilent::Instance().GetFileDownloadURL(path);
  }
};

// The records are shared, not copied, and the header entry is included under its own key.
VersionSilent::FileList AsFileList(const VersionFileMap& files) {
  VersionSilent::FileList list;
  for (const std::shared_ptr<UpdateFileInfo>& entry : files.Entries()) list[entry->key] = entry;
  return list;
}

void RemoveAll(std::string& text, const std::string& what) {
  // An empty `what` would be found at the same place again and again, and the loop would not end.
  if (what.empty()) return;
  // The search goes on from the erased place, so a match that only forms across the cut stays:
  // taking "ab" out of "aabb" leaves "ab".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) {
    text.erase(at, what.size());
  }
}

// On the file worker.
void RemoveFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (FileTool::Exists(path)) FileTool::Delete(path);
  }
}

// `text` ends with `key` where a path segment begins.
bool EndsWithKey(const std::string& text, const std::string& key) {
  // With the key "ui/a", "/out/ui/a" matches, but "/out/gui/a" does not, because the character
  // before the key is "g" and not a slash.
  if (key.empty() || !text.ends_with(key)) return false;
  return text.size() == key.size() || text[text.size() - key.size() - 1] == '/';
}

}  // namespace

VersionSilent::VersionSilent() {
  OwedFiles::SetSource(std::make_shared<OwedByVersionSilent>());
  KEEL_HOTFIX_CTOR(VersionSilent, c_Hotfix0_ctor);
}

// The groups call back through a raw `this`, so they are stopped before the members go. Jobs still
// queued on the file worker hold copies of what they need and do not touch this object.
VersionSilent::~VersionSilent() {
  ++generation_;
  StopOnHost(readRoutine_);
  StopOnHost(listRoutine_);
  StopOnHost(checkDownloadStatusCor);
  for (const std::shared_ptr<FileDownloadGroup>& group : Groups()) group->StopDownload();
}

bool VersionSilent::IsInited() const {
  KEEL_HOTFIX(VersionSilent, Hotfix0_get_IsInited);
  return _isInited;
}

// Dispose clears the previous run but leaves readRoutine_ alone, so the old read is stopped
// separately before the new version code and URL are stored.
void VersionSilent::Init(const std::string& verCode, const std::string& remoteResUrl) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_Init, verCode, remoteResUrl);
  Dispose();
  StopOnHost(readRoutine_);
  _remoteVerCode = verCode;
  _remoteResUrl = remoteResUrl;
  readRoutine_ = StartOnHost(IE_ReadVersionRes(), "Init");
  // The game start waits for IsInited: without a routine host it must not wait for ever.
  if (!readRoutine_.IsRunning() && !_isInited) _isInited = true;
}

// The slot is tested in this plain function when the routine is made; the body sits in a separate
// coroutine, where an ordinary return statement is not allowed. The other two IE_ methods are
// split the same way.
engine::Routine VersionSilent::IE_ReadVersionRes() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_IE_ReadVersionRes);
  return RunReadVersionRes();
}

// Reads the local list and decides whether an update is due. Until a list has been read the
// version is "-1", so a first start without a list differs from an ordinary remote code and leads
// to a download.
engine::Routine VersionSilent::RunReadVersionRes() {
  const std::uint64_t generation = generation_;
  _isInited = false;
  localVersionFileText.clear();
  localVersionCode = "-1";
  // The journal and the cached server list take their names from this one, so switching the list
  // switches all three files.
  if (!GameConst::isOpenBattle) localVersionFile = "res/versionsilent_nobattle.res";
  const std::string path = LocalListPath();
  tmpPathOfVersionFile = path + ".update";
  RemoveInterruptedWrites(path);
  // Both early exits leave the version at "-1" and start no download, yet they raise _isInited,
  // because the game start waits for it.
  if (GameConst::isAuditUseAssetsX()) {
    IsEnabled = false;
    _isInited = true;
    co_return;
  }
  IsEnabled = !GameConst::isFullPackage;
  if (!IsEnabled) {
    _isInited = true;
    co_return;
  }
  // The data folder only: the background list is never packaged.
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(platform::FileUri(path));
  const std::shared_ptr<platform::WebRequest> sent = request->Send();
  co_await sent;
  if (request->Succeeded()) TakeLocalList(request->Body(), path);
  request->Dispose();
  // A Dispose during the read makes the generations differ: no download follows, but _isInited is
  // still raised below so that a waiting caller goes on.
  if (generation == generation_) {
    // The versions can match while a journal or cached list is still on disk, if the last run
    // ended between writing the new list and removing them.
    if (localVersionCode == _remoteVerCode) {
      RemoveLeftovers();
    } else if (!UpdatePlan::IsSafeVersionCode(_remoteVerCode) || !UpdatePlan::IsWebUrl(_remoteResUrl)) {
      base::Log::Error(kDomain, "Init: refused the version code \"{0}\" with the resource URL \"{1}\"",
                       _remoteVerCode, _remoteResUrl);
    } else {
      DownloadVersionRes();
    }
  }
  _isInited = true;
}

// Both the entries and the version code have to be readable before a member changes, so text and
// code stay in step. Otherwise the empty text and "-1" set by RunReadVersionRes remain. The two
// Fail("") values stand for bytes that could not be decrypted to text.
void VersionSilent::TakeLocalList(const base::Bytes& bytes, const std::string& path) {
  const std::optional<std::string> text = FileUtils::DecrpytFileBytes2String(bytes);
  const auto files = text ? VersionListText::Parse(*text, path) : base::Result<VersionFileMap>::Fail("");
  const auto code = text ? VersionListText::VersionCode(*text, path) : base::Result<std::string>::Fail("");
  if (!files || !code) {
    base::Log::Error(kDomain, "the local list {0} does not read as a version list: taken as version -1",
                     path);
    return;
  }
  localVersionFileText = *text;
  localVersionCode = *code;
}

// Starts or restarts the groups and the polling. Stopping first makes it usable for a retry as
// well: the groups and lists stay in memory, and the callback and timeout are set again.
void VersionSilent::StartDownload(int timeout) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_StartDownload, timeout);
  StopDownload();
  if (!serverFileList || !downloadGroups) {
    base::Log::Error(kDomain, "StartDownload: no server list was fetched, there is nothing to download");
    return;
  }
  for (const std::shared_ptr<FileDownloadGroup>& group : *downloadGroups) {
    group->SetTimeout(timeout);
    group->eventSingleFileDownload = [this](FileDownloadGroup&, const std::shared_ptr<UpdateFileInfo>& file) {
      OnFileDownloaded(file);
    };
    group->StartDownload();
  }
  Send(E::DownloadSingleFileBegin);
  StartCheckDownloadGroupStatus();
}

// Polling stops before the groups do, and the lists and groups are kept, so StartDownload can go
// on with them later.
void VersionSilent::StopDownload() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_StopDownload);
  StopCheckDownloadGroupStatus();
  for (const std::shared_ptr<FileDownloadGroup>& group : Groups()) group->StopDownload();
}

void VersionSilent::SetDownloadGroupCount(int count) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_SetDownloadGroupCount, count);
  // At least one group is kept, so 0 or -2 becomes 1. The count is read when groups are built and
  // does not change those already there.
  downloadGroupCount = std::max(1, count);
}

void VersionSilent::SetEventCallback(DelegateVersionEvent callback) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_SetEventCallback, callback);
  _eventCallback = std::move(callback);
}

// The stored text is parsed anew on each call, so the caller gets fresh records that do not follow
// a running download. A text that does not parse gives an empty list.
VersionSilent::FileList VersionSilent::GetFileList() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetFileList);
  return GetFileListFromContent(localVersionFileText);
}

VersionSilent::FileList VersionSilent::GetFileListFromContent(const std::string& content) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetFileListFromContent, content);
  const auto files = VersionListText::Parse(content, kDomain);
  return files ? AsFileList(*files) : FileList();
}

std::string VersionSilent::GetCurVerionCode() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetCurVerionCode);
  return localVersionCode;
}

std::string VersionSilent::GetFullVersionName() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetFullVersionName);
  return base::Format("{0}.{1}.{2}", engine::World::Current().App().Facts().version, GameConst::StoreId,
                      localVersionCode);
}

// Cuts the package and data folders out of the path and puts the rest behind the resource URL:
// with the data folder "/data/", "/data/ui/a" is requested as "ui/a".
std::string VersionSilent::GetFileDownloadURL(const std::string& path) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetFileDownloadURL, path);
  std::string relative = path;
  RemoveAll(relative, BundleMananger::InPath());
  RemoveAll(relative, BundleMananger::OutPath());
  return _remoteResUrl + "/" + relative;
}

// Finds the owed record for a full resource path. The linear search runs once per path, because
// hits and misses are both remembered until Dispose or CompleteUpdate drops the two caches. A hit
// stays cached after OnFileDownloaded takes the file off the needed list, so while other files are
// still owed the record returned may be one already downloaded.
std::shared_ptr<UpdateFileInfo> VersionSilent::GetNeedUpdateFileInfoByPath(const std::string& path) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetNeedUpdateFileInfoByPath, path);
  if (!needUpdateFileList || needUpdateFileList->empty()) return nullptr;
  if (!_needUpdateFileInfoByPath_cache) _needUpdateFileInfoByPath_cache.emplace();
  if (!_notUpdateFileInfoByPath_cache) _notUpdateFileInfoByPath_cache.emplace();
  if (_notUpdateFileInfoByPath_cache->contains(path)) return nullptr;
  if (const auto cached = _needUpdateFileInfoByPath_cache->find(path);
      cached != _needUpdateFileInfoByPath_cache->end()) {
    return cached->second;
  }
  std::string stem = path;
  RemoveAll(stem, GameConst::RES_END);
  // The first match in list order wins: if both "a" and "ui/a" are owed, "/out/ui/a" gives
  // whichever of them is listed earlier.
  const auto found = std::find_if(needUpdateFileList->begin(), needUpdateFileList->end(),
                                  [&](const auto& file) { return EndsWithKey(stem, file->key); });
  if (found == needUpdateFileList->end()) {
    (*_notUpdateFileInfoByPath_cache)[path] = true;
    return nullptr;
  }
  (*_needUpdateFileInfoByPath_cache)[path] = *found;
  return *found;
}

bool VersionSilent::IsNeedUpdateVersion() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_IsNeedUpdateVersion);
  // False before a server list was taken, and again once the last owed file has been taken off the
  // list.
  return needUpdateFileList && !needUpdateFileList->empty();
}

bool VersionSilent::IsUpdateFinish() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_IsUpdateFinish);
  // A total of 0 counts as finished, which also covers the time before a list was fetched and
  // after Dispose.
  return totalDownloadSize == 0 || progress_.TotalProgress() >= 1;
}

float VersionSilent::GetDownloadProgress() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetDownloadProgress);
  return progress_.GetDownloadProgress();
}

float VersionSilent::GetDownloadSpeedKB() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetDownloadSpeedKB);
  return progress_.GetDownloadSpeedKB();
}

std::uint64_t VersionSilent::GetTotalDownloadSize() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetTotalDownloadSize);
  return totalDownloadSize;
}

// Ends the current run and returns the download state to its start. The generation is raised
// first, because an event receiver may call this from inside a running routine, which then finds
// the mismatch at its next check. The local version, the remote values and _isInited stay, as do
// the journal and cached list on disk, so a later run can pick up finished files.
void VersionSilent::Dispose() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_Dispose);
  ++generation_;
  StopOnHost(listRoutine_);
  StopDownload();
  _eventCallback = nullptr;
  serverFileList.reset();
  localFileList.reset();
  completeDownloadFileList.reset();
  needUpdateFileList.reset();
  downloadGroups.reset();
  _needUpdateFileInfoByPath_cache.reset();
  _notUpdateFileInfoByPath_cache.reset();
  msg.e = E::None;
  msg.error.clear();
  totalDownloadSize = 0;
  progress_.Reset();
  failedRounds_ = 0;
}

// Fetches the server's list, or reads the copy an earlier try cached for this same version code.
// An empty save path tells the later steps that the text came from that cache.
void VersionSilent::DownloadVersionRes() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_DownloadVersionRes);
  const std::string cache = DownloadTmpPath(LocalListPath());
  const bool cached = FileTool::Exists(cache);
  const std::string url = cached ? platform::FileUri(cache) : _remoteResUrl + localVersionFile;
  listRoutine_ =
      StartOnHost(IE_DownloadVersionRes(url, cached ? std::string() : cache), "DownloadVersionRes");
}

engine::Routine VersionSilent::IE_DownloadVersionRes(const std::string& url, const std::string& savePath) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_IE_DownloadVersionRes, url, savePath);
  return RunDownloadVersionRes(url, savePath);
}

// Takes the strings by value: the coroutine outlives its caller, whose local url and path would be
// gone after the first wait.
engine::Routine VersionSilent::RunDownloadVersionRes(std::string url, std::string savePath) {
  const std::uint64_t generation = generation_;
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(url);
  request->SetTimeout(kVersionResTimeout);
  const std::shared_ptr<platform::WebRequest> sent = request->Send();
  co_await sent;
  if (generation != generation_) {
    request->Dispose();
    co_return;
  }
  // Error and text are copied out before the request is disposed. The text is shared because the
  // parse job and, later, the cache write both use it on the worker.
  std::string error = request->Error();
  const bool succeeded = request->Succeeded();
  const auto text = std::make_shared<const std::string>(succeeded ? request->Text() : std::string());
  request->Dispose();
  bool taken = false;
  if (succeeded) {
    // Parsed on the file worker: a list of thousands of entries takes many milliseconds.
    const auto lists = std::make_shared<ParsedLists>();
    const std::shared_ptr<update::FileJob> parsed = ParseLists(text, url, lists);
    co_await parsed;
    if (generation != generation_) co_return;
    taken = TakeServerList(*lists, text, savePath, error);
  }
  if (taken) {
    failedRounds_ = 0;
  } else {
    base::Log::Error("", "VersionSilent 下载文件失败,url:{0}, error:{1}", url, error);
    msg.e = E::DownloadVersionResError;
    msg.error = error;
    auto pause = engine::WaitRealSeconds(NextRetryDelay());
    co_await pause;
    if (generation != generation_) co_return;
    // From here listRoutine_ names the new routine, so StopOnHost can no longer reach this one;
    // the generation check below is what keeps it quiet after a Dispose.
    DownloadVersionRes();
  }
  co_await engine::NextFrame();
  if (generation == generation_) EventCallback(msg);
}

// Parses the three lists in one worker job and, where allowed, also works out the needed files.
// The lambda holds copies of the members it needs, so it reads nothing the main thread may change
// meanwhile. Results go into `into`, which the main thread should read only after the job was
// awaited.
std::shared_ptr<update::FileJob> VersionSilent::ParseLists(const std::shared_ptr<const std::string>& text,
                                                           const std::string& url,
                                                           const std::shared_ptr<ParsedLists>& into) {
  return update::FileWorker::Run([into, text, url, local = localVersionFileText, localPath = LocalListPath(),
                                  journalPath = tmpPathOfVersionFile, encoding = FileTool::UTF8EncodingFalse,
                                  plan = PlansOnTheWorker(), dataFolder = BundleMananger::OutPath(),
                                  resUrl = _remoteResUrl, code = _remoteVerCode] {
    // A failed server list is kept with its error, which TakeServerList reports. A local list that
    // fails to parse is left unset and counts as empty.
    into->server = VersionListText::Parse(*text, url);
    if (auto parsed = VersionListText::Parse(local, localPath)) into->local = std::move(*parsed);
    // Behind the journal lines queued so far.
    if (FileTool::Exists(journalPath)) {
      if (auto parsed = VersionListText::Parse(FileTool::ReadAllText(journalPath, encoding), journalPath)) {
        into->journal = std::move(*parsed);
      }
    }
    // Without a plan the lists alone are handed back, and TakeServerList does the planning on the
    // main thread.
    if (!plan || !*into->server) return;
    // The records are the worker's until the job is handed back.
    UpdatePlan::FileList needed =
        UpdatePlan::Merge(**into->server, into->local ? *into->local : VersionFileMap(),
                          into->journal ? &*into->journal : nullptr);
    base::Result<std::uint64_t> totalSize = UpdatePlan::Locate(needed, dataFolder, resUrl, code);
    into->plan.emplace(DownloadPlan{std::move(needed), std::move(totalSize)});
  });
}

// Scripts run on the main thread, so the worker may plan only while neither the merge nor the
// check has been replaced.
bool VersionSilent::PlansOnTheWorker() const {
  return !Hotfix0_MergeLocalWithServerFileList.IsFilled() && !Hotfix0_CheckNeedUpdateFileList.IsFilled();
}

// Moves the parsed lists into the members and starts the downloads. False means the server list
// was unusable, with the reason in `error`, and makes the caller retry after a pause.
bool VersionSilent::TakeServerList(ParsedLists& lists, const std::shared_ptr<const std::string>& text,
                                   const std::string& savePath, std::string& error) {
  if (!lists.server || !*lists.server) {
    error = lists.server ? lists.server->Error() : std::string("the list was not parsed");
    if (savePath.empty()) {
      // The cached copy is broken: the next try fetches the list from the server again.
      FileTool::Delete(DownloadTmpPath(LocalListPath()));
    }
    return false;
  }
  // The text is cached only now that it has parsed, so a broken answer from the server is not read
  // back on the next try.
  if (!savePath.empty()) {
    update::FileWorker::Post([savePath, text, encoding = FileTool::UTF8EncodingFalse] {
      FileTool::Delete(savePath);
      FileTool::WriteAllText(savePath, *text, encoding);
    });
  }
  serverFileList = std::move(**lists.server);
  localFileList = lists.local ? std::move(*lists.local) : VersionFileMap();
  if (lists.journal) completeDownloadFileList = std::move(*lists.journal);
  // A script may have replaced the merge or the check while the lists were parsed.
  if (lists.plan && PlansOnTheWorker()) {
    needUpdateFileList = std::move(lists.plan->needed);
    StartPlannedDownloads(lists.plan->totalSize);
  } else {
    MergeLocalWithServerFileList();
    CheckNeedUpdateFileList();
  }
  return true;
}

std::string VersionSilent::DownloadTmpPath(const std::string& path) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_DownloadTmpPath, path);
  // For the code 57, "versionsilent_nobattle.res" is cached as
  // "versionsilent_nobattle.res.57.download", so a list fetched for another version is not taken
  // for this one.
  return path + "." + _remoteVerCode + ".download";
}

// Needs serverFileList to be set, which TakeServerList does first; a missing local list counts as
// empty and a missing journal is passed as null.
void VersionSilent::MergeLocalWithServerFileList() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_MergeLocalWithServerFileList);
  needUpdateFileList = UpdatePlan::Merge(*serverFileList, localFileList ? *localFileList : VersionFileMap(),
                                         completeDownloadFileList ? &*completeDownloadFileList : nullptr);
}

void VersionSilent::CheckNeedUpdateFileList() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_CheckNeedUpdateFileList);
  // A script in place of the merge may have set no list; it is then treated as nothing owed.
  if (!needUpdateFileList) needUpdateFileList.emplace();
  StartPlannedDownloads(
      UpdatePlan::Locate(*needUpdateFileList, BundleMananger::OutPath(), _remoteResUrl, _remoteVerCode));
}

// Both planning routes meet here, from the worker and from the main thread. If the total could not
// be worked out, the error is sent and no groups are built.
void VersionSilent::StartPlannedDownloads(const base::Result<std::uint64_t>& totalSize) {
  if (!totalSize) {
    msg.error = totalSize.Error();
    Send(E::DownloadVersionResError);
    return;
  }
  totalDownloadSize = *totalSize;
  downloadGroups = UpdatePlan::BuildGroups(*needUpdateFileList, downloadGroupCount);
  if (needUpdateFileList->empty()) {
    // Nothing to fetch, but the lists differ: completing at once makes the server's list the local one.
    Send(E::CheckNeedUpdateFileFailed);
  } else {
    AnalyticsTools::Instance().Track("silentUpdateVersionStart");
    Send(E::CheckNeedUpdateFileSuccess);
  }
  StartDownload(kDownloadTimeout);
}

void VersionSilent::StartCheckDownloadGroupStatus() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_StartCheckDownloadGroupStatus);
  // Stopping the old routine first keeps two polls from running side by side and sending each
  // event twice.
  StopCheckDownloadGroupStatus();
  checkDownloadStatusCor = StartOnHost(IE_CheckDownloadGroupStatus(), "StartCheckDownloadGroupStatus");
}

void VersionSilent::StopCheckDownloadGroupStatus() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_StopCheckDownloadGroupStatus);
  StopOnHost(checkDownloadStatusCor);
}

engine::Routine VersionSilent::IE_CheckDownloadGroupStatus() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_IE_CheckDownloadGroupStatus);
  return RunCheckDownloadGroupStatus();
}

// Looks at the groups once a frame until the update is complete or a group has paused on an error.
// An error in one group is acted on at once, even while others are still loading. The routine ends
// after either outcome; a retry runs in a new one.
engine::Routine VersionSilent::RunCheckDownloadGroupStatus() {
  const std::uint64_t generation = generation_;
  if (!downloadGroups) co_await engine::NextFrame();
  while (generation == generation_) {
    bool error = false;
    // An empty group list leaves `done` true, so an update with nothing to fetch goes straight on
    // to saving the list.
    bool done = true;
    for (const std::shared_ptr<FileDownloadGroup>& group : Groups()) {
      error = error || group->IsErrorPause();
      done = done && group->IsAllDownload();
    }
    OnUpdateProgress();
    // The progress event may have led its receiver to call Dispose, which drops the groups and
    // lists used below.
    if (generation != generation_) co_return;
    if (!error && done) {
      const auto written = std::make_shared<std::optional<std::string>>();
      const std::shared_ptr<update::FileJob> saved = SaveLocalList(written);
      co_await saved;
      if (generation != generation_) co_return;
      // A list that could not be written counts as an error, so it takes the same pause and
      // restart as a failed download.
      error = !CompleteUpdate(*written);
    }
    if (error) {
      // The groups stop here; this routine waits out the back-off, then restarts them.
      for (const std::shared_ptr<FileDownloadGroup>& group : Groups()) group->StopDownload();
      Send(E::DownloadSingleFileError);
      if (generation != generation_) co_return;
      auto pause = engine::WaitRealSeconds(NextRetryDelay());
      co_await pause;
      // StartDownload stops this routine's own handle and starts a new poll, so nothing but the
      // return may follow.
      if (generation == generation_) StartDownload(kDownloadTimeout);
      co_return;
    }
    if (done) {
      // Sent after CompleteUpdate, so a receiver that asks for the version already gets the new
      // one.
      Send(E::DownloadAllFileSuccess);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// Queues the write of the server's list as the new local list. `written` receives the text on
// success and stays empty on failure. The journal and the cached list go only after the write
// succeeded, so a failed one still has them for the next try.
std::shared_ptr<update::FileJob> VersionSilent::SaveLocalList(
    const std::shared_ptr<std::optional<std::string>>& written) {
  const std::string path = LocalListPath();
  const std::vector<std::string> leftovers = {tmpPathOfVersionFile, DownloadTmpPath(path)};
  if (Hotfix0_WriteFileList.IsFilled()) {
    // A script's replacement runs on the main thread, as every replacement does.
    if (WriteFileList(*serverFileList, path))
      *written = FileTool::ReadAllText(path, FileTool::UTF8EncodingFalse);
    // A job is returned in this case too, so the caller waits the same way for both.
    return update::FileWorker::Run([leftovers, saved = written->has_value()] {
      if (saved) RemoveFiles(leftovers);
    });
  }
  return update::FileWorker::Run([written, path, leftovers, text = VersionListText::Compose(*serverFileList),
                                  encoding = FileTool::UTF8EncodingFalse] {
    if (!FileTool::WriteAllText(path, text, encoding)) return;
    *written = text;
    RemoveFiles(leftovers);
  });
}

// Takes over the saved text as the local version and drops the lists, after which no file is
// reported as owed. The groups and the total size stay, since the progress queries still use them.
bool VersionSilent::CompleteUpdate(const std::optional<std::string>& written) {
  if (!written) return false;
  progress_.Complete();
  localVersionFileText = *written;
  localVersionCode = GetVersionCodeFromContent(localVersionFileText);
  serverFileList.reset();
  localFileList.reset();
  completeDownloadFileList.reset();
  needUpdateFileList.reset();
  _needUpdateFileInfoByPath_cache.reset();
  _notUpdateFileInfoByPath_cache.reset();
  AnalyticsTools::Instance().Track("silentUpdateVersionEnd");
  return true;
}

void VersionSilent::RemoveLeftovers() {
  update::FileWorker::Post(
      [leftovers = std::vector<std::string>{tmpPathOfVersionFile, DownloadTmpPath(LocalListPath())}] {
        RemoveFiles(leftovers);
      });
}

// For the list "versionsilent_nobattle.res" this deletes files whose names start with
// ".versionsilent_nobattle.res.". The list, its journal and its cached copy have no leading dot
// and are left alone.
void VersionSilent::RemoveInterruptedWrites(const std::string& listPath) {
  // On the file worker, behind any list write still queued there.
  update::FileWorker::Post([list = std::filesystem::path(listPath)] {
    // Built by appending: GCC 12 at -O3 reports a false -Wrestrict overlap for "." + name.
    std::string prefix = ".";
    prefix += list.filename().string();
    prefix += '.';
    std::error_code error;
    // If the folder cannot be opened, the error code is set and the loop has no entries, so a
    // first start without the folder passes quietly.
    for (const auto& entry : std::filesystem::directory_iterator(list.parent_path(), error)) {
      if (entry.path().filename().string().starts_with(prefix) && entry.is_regular_file(error)) {
        FileTool::Delete(entry.path().string());
      }
    }
  });
}

void VersionSilent::EventCallback(CheckVersionMsg& message) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_EventCallback, message);
  if (!_eventCallback) return;
  // The receiver may call Dispose or set another callback while it runs; the copy keeps the
  // function being called alive. The message is the one reused object, so a receiver that wants to
  // keep its values has to copy them.
  const DelegateVersionEvent callback = _eventCallback;
  base::CallLogged(
      kDomain, [&] { callback(message); },
      [&] { return "the receiver of event " + CheckVersionEventName(message.e); });
}

// Records a finished file in memory and in the journal, which ParseLists reads back on a later
// start. The worker gets a copy of the record, so it does not share one with the main thread.
void VersionSilent::UpdateAndSaveServerVersionRes(const std::shared_ptr<UpdateFileInfo>& file) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_UpdateAndSaveServerVersionRes, file);
  if (!completeDownloadFileList) completeDownloadFileList.emplace();
  completeDownloadFileList->Set(file);
  // Queued after the move of the file onto its path: a journaled file is always in place.
  update::FileWorker::Post([journal = tmpPathOfVersionFile, entry = *file] {
    VersionListText::AppendJournalLine(journal, entry);
  });
}

bool VersionSilent::WriteFileList(const VersionFileMap& files, const std::string& savePath) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_WriteFileList, files, savePath);
  return VersionListText::Write(files, savePath);
}

std::string VersionSilent::GetVersionCodeFromContent(const std::string& content) {
  KEEL_HOTFIX(VersionSilent, Hotfix0_GetVersionCodeFromContent, content);
  const auto code = VersionListText::VersionCode(content, kDomain);
  // An empty text gives "0", while a first line without a code gives "-1".
  return code ? *code : std::string("-1");
}

std::string VersionSilent::TmpPathOfVersionFile() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_TmpPathOfVersionFile);
  return tmpPathOfVersionFile;
}

void VersionSilent::OnUpdateProgress() {
  KEEL_HOTFIX(VersionSilent, Hotfix0_OnUpdateProgress);
  if (!downloadGroups) return;
  const engine::Time& time = engine::World::Current().GetTime();
  // The progress tracker decides whether this frame is worth an event; on false nothing is sent.
  if (progress_.OnUpdateProgress(*downloadGroups, totalDownloadSize, static_cast<float>(time.time),
                                 static_cast<float>(time.deltaTime))) {
    Send(E::DownloadSingleFileProgress);
  }
}

// Runs for each file a group finishes. The file is journaled before it leaves the needed list,
// where it is found by pointer, as groups and list share the same records. One success also brings
// the retry pause back to its shortest.
void VersionSilent::OnFileDownloaded(const std::shared_ptr<UpdateFileInfo>& file) {
  UpdateAndSaveServerVersionRes(file);
  if (needUpdateFileList) std::erase(*needUpdateFileList, file);
  failedRounds_ = 0;
  Send(E::DownloadSingleFileSuccess);
}

void VersionSilent::Send(CHECK_VERSION_EVENT e) {
  // msg.error is left as it was, so it can still hold the text of an earlier failure until Dispose
  // clears it.
  msg.e = e;
  EventCallback(msg);
}

// Doubles the pause with each failure in a row: 1, 2, 4, then 8 times kFirstRetryDelay, up to
// kLongestRetryDelay. Holding the exponent at 16 limits the factor to 65536 however long the
// failures last. List fetches and downloads share the counter.
double VersionSilent::NextRetryDelay() {
  const double delay =
      std::min(kFirstRetryDelay * std::pow(2.0, std::min(failedRounds_, 16)), kLongestRetryDelay);
  ++failedRounds_;
  return delay;
}

// Without a host the routine is dropped unrun and the empty handle reports that it is not running,
// which Init relies on.
engine::RoutineHandle VersionSilent::StartOnHost(engine::Routine routine, const char* what) {
  HostRunner* host = HostRunner::Instance();
  if (!host) {
    base::Log::Error(kDomain, "{0}: there is no HostRunner to run the background update on", what);
    return {};
  }
  return host->StartRoutine(std::move(routine));
}

// The handle is taken by reference and emptied even if the host is gone, so a second stop does
// nothing.
void VersionSilent::StopOnHost(engine::RoutineHandle& handle) {
  if (handle.IsRunning()) {
    if (HostRunner* host = HostRunner::Instance()) host->StopRoutine(handle);
  }
  handle = {};
}

std::string VersionSilent::LocalListPath() const {
  return BundleMananger::OutPath() + localVersionFile;
}

const std::vector<std::shared_ptr<FileDownloadGroup>>& VersionSilent::Groups() const {
  // The shared empty vector lets callers loop without testing for groups. The returned reference
  // may end with the next reset of downloadGroups, so fetch it anew after sending an event.
  static const std::vector<std::shared_ptr<FileDownloadGroup>> none;
  return downloadGroups ? *downloadGroups : none;
}
