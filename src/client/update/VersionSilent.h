// The background ("silent") resource updater. Once the foreground check accepted the server's answer it
// gets the server's resource version code and resource URL; when its own local list (the background
// list) has another code it fetches the server's background list and downloads the owed files in up to
// three groups while the game runs, retrying on its own with a back-off between failed rounds. Until a
// file arrives, the bundle manager asks it (as the owed-files source) whether the file is owed and where
// the server has it. Its events go to the one callback the scripts set. Main thread only; routines on
// HostRunner. Its file writes (journal lines, the cached and the new list, clean-ups) run on the file
// worker, in the order it asks for them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"
#include "client/core/Single.h"
#include "client/update/CheckVersionMsg.h"
#include "client/update/FileDownloadGroup.h"
#include "client/update/UpdateFileInfo.h"
#include "client/update/UpdateProgress.h"
#include "client/update/VersionFileMap.h"
#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}
namespace update {
class FileJob;
}

class VersionSilent : public Single<VersionSilent> {
 public:
  using DelegateVersionEvent = ::DelegateVersionEvent;
  using FileList = std::map<std::string, std::shared_ptr<UpdateFileInfo>>;

  static constexpr int kDownloadTimeout = 20;
  static constexpr int kVersionResTimeout = 60;
  // Unscaled seconds between failed rounds: doubled after each failure up to the longest, and back to
  // the first once a list or a file arrives.
  static constexpr double kFirstRetryDelay = 1;
  static constexpr double kLongestRetryDelay = 60;

  VersionSilent();
  virtual ~VersionSilent();

  // Background update is active (not a full package, not review mode on the review resources).
  bool IsEnabled = false;

  bool IsInited() const;
  // Stops what an earlier Init started, then reads the local list and, when its code differs from
  // verCode, fetches the server's list from remoteResUrl. A code that is not an optional "-" and
  // decimal digits, or a URL that is not http or https, is refused (logged) and nothing is fetched.
  void Init(const std::string& verCode, const std::string& remoteResUrl);
  engine::Routine IE_ReadVersionRes();
  // Starts or restarts every group with the stall time-out; with nothing left to fetch it completes at
  // once (the server's list becomes the local list).
  void StartDownload(int timeout);
  void StopDownload();
  void SetDownloadGroupCount(int count);
  void SetEventCallback(DelegateVersionEvent callback);
  FileList GetFileList();
  FileList GetFileListFromContent(const std::string& content);
  std::string GetCurVerionCode();
  std::string GetFullVersionName();
  // The update server's URL of a local file path (package or data folder).
  std::string GetFileDownloadURL(const std::string& path);
  // The record of a file still owed whose key ends the path (".res" removed) at a "/" boundary, or null.
  std::shared_ptr<UpdateFileInfo> GetNeedUpdateFileInfoByPath(const std::string& path);
  bool IsNeedUpdateVersion();
  bool IsUpdateFinish();
  float GetDownloadProgress();
  float GetDownloadSpeedKB();
  std::uint64_t GetTotalDownloadSize();
  // Stops every routine and group of this updater and drops the callback, the lists and the progress;
  // the server values, IsEnabled, IsInited and the local list are kept.
  void Dispose();

  // The steps behind the members above.
  void DownloadVersionRes();
  engine::Routine IE_DownloadVersionRes(const std::string& url, const std::string& savePath);
  std::string DownloadTmpPath(const std::string& path);
  void MergeLocalWithServerFileList();
  void CheckNeedUpdateFileList();
  void StartCheckDownloadGroupStatus();
  void StopCheckDownloadGroupStatus();
  engine::Routine IE_CheckDownloadGroupStatus();
  void EventCallback(CheckVersionMsg& message);
  void UpdateAndSaveServerVersionRes(const std::shared_ptr<UpdateFileInfo>& file);
  bool WriteFileList(const VersionFileMap& files, const std::string& savePath);
  std::string GetVersionCodeFromContent(const std::string& content);
  std::string TmpPathOfVersionFile();
  void OnUpdateProgress();

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_IsInited, bool(const VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(VersionSilent*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_ReadVersionRes, engine::Routine(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_StartDownload, void(VersionSilent*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_StopDownload, void(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetDownloadGroupCount, void(VersionSilent*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_SetEventCallback, void(VersionSilent*, DelegateVersionEvent));
  KEEL_HOTFIX_SLOT(Hotfix0_GetFileList, FileList(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetFileListFromContent, FileList(VersionSilent*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetCurVerionCode, std::string(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetFullVersionName, std::string(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetFileDownloadURL, std::string(VersionSilent*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetNeedUpdateFileInfoByPath,
                   std::shared_ptr<UpdateFileInfo>(VersionSilent*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_IsNeedUpdateVersion, bool(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_IsUpdateFinish, bool(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetDownloadProgress, float(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetDownloadSpeedKB, float(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetTotalDownloadSize, std::uint64_t(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_DownloadVersionRes, void(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_DownloadVersionRes,
                   engine::Routine(VersionSilent*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_DownloadTmpPath, std::string(VersionSilent*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_MergeLocalWithServerFileList, void(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_CheckNeedUpdateFileList, void(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_StartCheckDownloadGroupStatus, void(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_StopCheckDownloadGroupStatus, void(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_CheckDownloadGroupStatus, engine::Routine(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_EventCallback, void(VersionSilent*, CheckVersionMsg&));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateAndSaveServerVersionRes,
                   void(VersionSilent*, const std::shared_ptr<UpdateFileInfo>&));
  KEEL_HOTFIX_SLOT(Hotfix0_WriteFileList, bool(VersionSilent*, const VersionFileMap&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetVersionCodeFromContent, std::string(VersionSilent*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_TmpPathOfVersionFile, std::string(VersionSilent*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdateProgress, void(VersionSilent*));

 private:
  engine::Routine RunReadVersionRes();
  engine::Routine RunDownloadVersionRes(std::string url, std::string savePath);
  engine::Routine RunCheckDownloadGroupStatus();
  // Takes the data folder's list when its bytes read as a version list; otherwise the code stays "-1".
  void TakeLocalList(const base::Bytes& bytes, const std::string& path);
  // What the files owed and their places are, worked out beside the parse.
  struct DownloadPlan {
    FileDownloadGroup::FileList needed;
    base::Result<std::uint64_t> totalSize;
  };
  // The lists a fetched server list is merged with, parsed on the file worker. Unless a script replaced
  // the merge or the check of the files owed, the worker merges and locates them too (a list of tens of
  // thousands of entries would stall a frame).
  struct ParsedLists {
    std::optional<base::Result<VersionFileMap>> server;
    std::optional<VersionFileMap> local;
    std::optional<VersionFileMap> journal;  // absent when there is none or it does not parse
    std::optional<DownloadPlan> plan;
  };
  std::shared_ptr<update::FileJob> ParseLists(const std::shared_ptr<const std::string>& text,
                                              const std::string& url,
                                              const std::shared_ptr<ParsedLists>& into);
  // The host's merge and check run unless a script replaced either (its replacement runs instead).
  bool PlansOnTheWorker() const;
  // Groups the files owed and starts them; a failed location is event 7.
  void StartPlannedDownloads(const base::Result<std::uint64_t>& totalSize);
  // Takes the parsed server list before caching its text, then merges and starts the groups; false with
  // `error` set for a list that does not parse (a broken cached copy is deleted).
  bool TakeServerList(ParsedLists& lists, const std::shared_ptr<const std::string>& text,
                      const std::string& savePath, std::string& error);
  void OnFileDownloaded(const std::shared_ptr<UpdateFileInfo>& file);
  // Writes the server's list as the local list on the file worker, then removes the journal and the
  // cached list; once the job is done, `written` holds the list's text, or nothing when the write failed
  // (the journal and the cached list then stay).
  std::shared_ptr<update::FileJob> SaveLocalList(const std::shared_ptr<std::optional<std::string>>& written);
  // Takes the written list and clears what the finished update leaves; false when the list could not be
  // written (the journal and the cached list then stay).
  bool CompleteUpdate(const std::optional<std::string>& written);
  // Removes the journal and the cached list of an update that finished (also one the process did not
  // live to clean up).
  void RemoveLeftovers();
  // Removes what a list write cut short left beside the list: the whole-file writer's temporary files
  // (".versionsilent.res.XXXXXX", also those of the cached server list).
  void RemoveInterruptedWrites(const std::string& listPath);
  void Send(CHECK_VERSION_EVENT e);
  double NextRetryDelay();
  engine::RoutineHandle StartOnHost(engine::Routine routine, const char* what);
  void StopOnHost(engine::RoutineHandle& handle);
  std::string LocalListPath() const;
  const std::vector<std::shared_ptr<FileDownloadGroup>>& Groups() const;

  std::string localVersionCode = "0";
  std::string localVersionFile = "res/versionsilent.res";
  std::string localVersionFileText;
  std::string tmpPathOfVersionFile;
  std::optional<VersionFileMap> serverFileList;
  std::optional<VersionFileMap> localFileList;
  std::optional<VersionFileMap> completeDownloadFileList;
  std::optional<FileDownloadGroup::FileList> needUpdateFileList;
  DelegateVersionEvent _eventCallback;
  CheckVersionMsg msg;
  bool _isInited = false;
  int downloadGroupCount = 3;
  std::optional<std::vector<std::shared_ptr<FileDownloadGroup>>> downloadGroups;
  engine::RoutineHandle checkDownloadStatusCor;
  std::string _remoteVerCode = "0";
  std::string _remoteResUrl;
  std::optional<std::unordered_map<std::string, std::shared_ptr<UpdateFileInfo>>>
      _needUpdateFileInfoByPath_cache;
  std::optional<std::unordered_map<std::string, bool>> _notUpdateFileInfoByPath_cache;
  std::uint64_t totalDownloadSize = 0;
  UpdateProgress progress_;

  // Bumped by Init and Dispose: a routine of an earlier generation ends at its next step.
  std::uint64_t generation_ = 0;
  engine::RoutineHandle readRoutine_;
  engine::RoutineHandle listRoutine_;
  int failedRounds_ = 0;
};

void RegisterVersionSilentBindings(script::Binder& binder);
