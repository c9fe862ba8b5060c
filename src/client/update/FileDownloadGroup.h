// Downloads its own list of resource files one after another on HostRunner, each into its temporary file
// and then onto its final path, with a fixed number of tries per file. The foreground checker and the
// background updater run up to three side by side and watch IsAllDownload and IsErrorPause each frame: a
// started group always ends finished or paused on a failed file, which then moves to the end of its
// list. Its waits count unscaled time, so a time scale of 0 does not stop downloads. Main thread only; the
// files are prepared, written, checked and moved on the file worker, whose answers the routine waits for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/update/UpdateFileInfo.h"
#include "engine/Routine.h"

namespace platform {
class WebRequest;
}
namespace update {
class FileJob;
}
class FileDownloadHandler;

class FileDownloadGroup {
 public:
  using FileList = std::vector<std::shared_ptr<UpdateFileInfo>>;
  using ProgressEvent = std::function<void(FileDownloadGroup&, float)>;
  using GroupEvent = std::function<void(FileDownloadGroup&)>;
  using FileEvent = std::function<void(FileDownloadGroup&, const std::shared_ptr<UpdateFileInfo>&)>;

  static constexpr int kDefaultRetryTimes = 10;
  static constexpr int kDefaultTimeout = 20;
  // Unscaled seconds between two tries of a file, and after a finished file.
  static constexpr double kRetryDelay = 1.0;
  static constexpr double kNextFileDelay = 0.05;

  explicit FileDownloadGroup(FileList files);
  // Stops the group; the temporary file of the current file stays for the next try.
  ~FileDownloadGroup();
  FileDownloadGroup(const FileDownloadGroup&) = delete;
  FileDownloadGroup& operator=(const FileDownloadGroup&) = delete;

  void SetTimeout(int seconds) { timeout = seconds; }
  void SetMaxRetryTimes(int times) { maxRetryTimes = times; }
  // Starts, or restarts, from the first file of the remaining list with fresh tries; an empty list
  // finishes at once. Without a HostRunner the group pauses on its first file, logged.
  void StartDownload();
  // Drops the four events, stops the routine and aborts the request; the flags, the list and the
  // temporary file stay.
  void StopDownload();

  bool IsAllDownload() const { return isAllDownload; }
  bool IsErrorPause() const { return isErrorPause; }
  bool IsRunning() const { return _routine.IsRunning(); }
  // Kilobytes of the finished files plus the whole kilobytes received of the current one.
  std::uint64_t GetHasDownloadSize() const;
  const FileList& NeedUpdateFileList() const { return needUpdateFileList; }
  const std::shared_ptr<UpdateFileInfo>& CurDownloadFileInfo() const { return curDownloadFileInfo; }

  // The download routine, unstarted.
  engine::Routine IE_StartDownload();

  ProgressEvent eventProgress;
  GroupEvent eventAllFileDownload;
  FileEvent eventSingleFileDownload;
  FileEvent eventDownloadError;

 private:
  // Where a try stands: its request is out, its file was found complete and is to be moved into place,
  // or it ended and the group knows what to do next.
  enum class TryResult { Sent, Moving, Done, Retry, Fail };
  struct RunToken {
    bool stopped = false;
  };

  // Marks the file and prepares its temporary file: the job, or null when that could not start.
  std::shared_ptr<update::FileJob> BeginTry();
  TryResult SendTry();
  TryResult EndTry();
  void ReleaseTry(bool deleteFile);
  void FinishFile();
  void FailFile();
  void FinishGroup();
  // Stops the routine and the request of the running try, keeping the temporary file.
  void Halt();
  template <class Event, class... Args>
  void Raise(const Event& event, const char* name, Args&&... args);

  int maxRetryTimes = kDefaultRetryTimes;
  int timeout = kDefaultTimeout;
  FileList needUpdateFileList;
  std::shared_ptr<UpdateFileInfo> curDownloadFileInfo;
  bool isErrorPause = false;
  bool isAllDownload = false;
  std::uint64_t hasDownloadSize = 0;
  float downloadSizeTmp = 0;
  engine::RoutineHandle _routine;
  std::shared_ptr<platform::WebRequest> uwr;
  std::shared_ptr<FileDownloadHandler> handler_;
  // Shared with the running routine, which stops touching the group once it is set.
  std::shared_ptr<RunToken> run_;
};
