// The foreground hot-update checker: it reads the local version list at boot, asks the version server
// whether the application or its resources changed, and for a resource update fetches the server's list,
// compares it with the local list and the download journal, downloads the owed files in up to three
// groups, journals each finished file and finally writes the new local list. Every step reaches the one
// receiver as an event on one reused message. Its routines run on HostRunner. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/Delegates.h"
#include "client/core/Single.h"
#include "client/update/CheckVersionMsg.h"
#include "client/update/UpdateFileInfo.h"
#include "client/update/UpdateProgress.h"
#include "client/update/VersionCheckInfo.h"
#include "client/update/VersionFileMap.h"
#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class FileDownloadGroup;

class VersionChecker : public Single<VersionChecker> {
 public:
  using DelegateVersionEvent = ::DelegateVersionEvent;
  // What the bundle manager is initialised with: the local list by key.
  using FileList = std::map<std::string, std::shared_ptr<UpdateFileInfo>>;

  static constexpr int kListTimeoutSeconds = 60;
  static constexpr int kDefaultStallSeconds = 20;
  static constexpr int kTriesPerFile = 10;

  static VersionChecker* Instance();

  // Reads the local list on HostRunner; `d` (may be empty) hears whether it was read.
  void Init(DelegateBool d);
  bool IsInited();
  void SendCheckVerion();
  void CheckVersionBack(const std::string& backJson);
  void DownloadVersionRes();
  void StartDownload(int timeout);
  void StopDownload();
  void SetDownloadGroupCount(int count);
  void SetEventCallback(DelegateVersionEvent callback);
  FileList GetFileList();
  std::string GetCurVerionCode();
  std::string GetFullVersionName();
  std::string GetFullVersionAndBuildForUI();
  float GetDownloadProgress();
  float GetDownloadSpeedKB();
  std::uint64_t GetTotalDownloadSize();
  void Dispose();
  engine::Routine IE_ReadVersionRes(DelegateBool d);

  // Internal steps.
  void EventCallback(CheckVersionMsg& message);
  engine::Routine IE_DownloadVersionRes(std::string url, std::string savePath);
  void MergeLocalWithServerFileList();
  void CheckNeedUpdateFileList();
  void StartCheckDownloadGroupStatus();
  void StopCheckDownloadGroupStatus();
  engine::Routine IE_CheckDownloadGroupStatus();
  void OnUpdateProgress();
  void UpdateAndSaveServerVersionRes(const std::shared_ptr<UpdateFileInfo>& file);
  bool WriteFileList(const VersionFileMap& files, const std::string& savePath);
  // Null, logged, for a text that does not parse.
  std::optional<VersionFileMap> GetFileListFromContent(const std::string& content);
  std::string GetVersionCodeFromContent(const std::string& content);
  std::string DownloadTmpPath(const std::string& path);
  std::string TmpPathOfVersionFile();

  std::string localVersionCode = "0";
  std::string localVersionFile = "res/version.res";
  std::string localVersionFileText;
  std::string tmpPathOfVersionFile;
  std::optional<VersionFileMap> serverFileList;
  std::optional<VersionFileMap> localFileList;
  std::optional<VersionFileMap> completeDownloadFileList;
  std::optional<std::vector<std::shared_ptr<UpdateFileInfo>>> needUpdateFileList;
  std::shared_ptr<VersionCheckInfo> info = std::make_shared<VersionCheckInfo>();
  DelegateVersionEvent _eventCallback;
  CheckVersionMsg msg;
  bool _isInited = false;
  int downloadGroupCount = 3;
  std::optional<std::vector<std::shared_ptr<FileDownloadGroup>>> downloadGroups;
  engine::RoutineHandle checkDownloadStatusCor;
  std::uint64_t totalDownloadSize = 0;
  UpdateProgress progress;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_Instance, VersionChecker*());
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(VersionChecker*, DelegateBool));
  KEEL_HOTFIX_SLOT(Hotfix0_get_IsInited, bool(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_SendCheckVerion, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_CheckVersionBack, void(VersionChecker*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_DownloadVersionRes, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_StartDownload, void(VersionChecker*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_StopDownload, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetDownloadGroupCount, void(VersionChecker*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_SetEventCallback, void(VersionChecker*, DelegateVersionEvent));
  KEEL_HOTFIX_SLOT(Hotfix0_GetFileList, FileList(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetCurVerionCode, std::string(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetFullVersionName, std::string(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetFullVersionAndBuildForUI, std::string(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetDownloadProgress, float(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetDownloadSpeedKB, float(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetTotalDownloadSize, std::uint64_t(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_ReadVersionRes, engine::Routine(VersionChecker*, DelegateBool));
  KEEL_HOTFIX_SLOT(Hotfix0_EventCallback, void(VersionChecker*, CheckVersionMsg&));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_DownloadVersionRes, engine::Routine(VersionChecker*, std::string, std::string));
  KEEL_HOTFIX_SLOT(Hotfix0_MergeLocalWithServerFileList, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_CheckNeedUpdateFileList, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_StartCheckDownloadGroupStatus, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_StopCheckDownloadGroupStatus, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_CheckDownloadGroupStatus, engine::Routine(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdateProgress, void(VersionChecker*));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateAndSaveServerVersionRes,
                   void(VersionChecker*, const std::shared_ptr<UpdateFileInfo>&));
  KEEL_HOTFIX_SLOT(Hotfix0_WriteFileList, bool(VersionChecker*, const VersionFileMap&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetFileListFromContent,
                   std::optional<VersionFileMap>(VersionChecker*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetVersionCodeFromContent, std::string(VersionChecker*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_DownloadTmpPath, std::string(VersionChecker*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_TmpPathOfVersionFile, std::string(VersionChecker*));

 protected:
  VersionChecker();

 private:
  friend class Single<VersionChecker>;

  // The bodies of the three routines, behind their hot-fix slots.
  engine::Routine RunReadVersionRes(DelegateBool d);
  engine::Routine RunDownloadVersionRes(std::string url, std::string savePath);
  engine::Routine RunCheckDownloadGroupStatus();
  void Send(CHECK_VERSION_EVENT e);
  // The list and its journal are named after the data-folder copy, wherever the list was read from.
  std::string DataFolderListPath() const;
  // The text of the first readable, parsable copy: the data folder's, else the package's.
  engine::Routine IE_ReadListText(std::string path, std::optional<std::string>& text, std::string& error);
  void FinishDownload();
  void FailList(const std::string& error);
};

void RegisterVersionCheckerBindings(script::Binder& binder);
