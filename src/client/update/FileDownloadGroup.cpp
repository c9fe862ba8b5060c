/*
 * Downloads a list of files one after another in a routine on the host runner. A try prepares a
 * handler, sends a ranged request, waits for the transfer and the check on the file worker, and
 * ends as done, retry or fail. A finished file leaves the list; a failed one moves to its end and
 * pauses the group until StartDownload is called again. A token shared with the routine tells it,
 * where it checks after a wait, that its run was stopped or replaced.
 */
#include "client/update/FileDownloadGroup.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "base/Log.h"
#include "client/core/HostRunner.h"
#include "client/update/FileDownloadHandler.h"
#include "client/update/TempFileClaim.h"
#include "client/update/files/FileWorker.h"
#include "platform/web/WebRequest.h"

namespace {

constexpr const char* kDomain = "FileDownloadGroup";

}  // namespace

// A copy is called, so a receiver may stop, restart or drop the group from inside its event.
template <class Event, class... Args>
void FileDownloadGroup::Raise(const Event& event, const char* name, Args&&... args) {
  if (!event) return;
  Event call = event;
  base::CallLogged(
      kDomain, [&] { call(*this, std::forward<Args>(args)...); }, [name] { return std::string(name); });
}

FileDownloadGroup::FileDownloadGroup(FileList files) : needUpdateFileList(std::move(files)) {}

FileDownloadGroup::~FileDownloadGroup() {
  // The routine and its callbacks hold a bare `this`, so they are stopped before the members go.
  Halt();
}

void FileDownloadGroup::StartDownload() {
  // Halting first makes this both the start and the resume after an error pause; files already
  // finished have left the list and are not fetched again.
  Halt();
  isErrorPause = false;
  isAllDownload = false;
  if (needUpdateFileList.empty()) {
    FinishGroup();
    return;
  }
  curDownloadFileInfo = needUpdateFileList.front();
  HostRunner* host = HostRunner::Instance();
  if (!host) {
    base::Log::Error(kDomain, "StartDownload: there is no HostRunner to download {0} on",
                     curDownloadFileInfo->key);
    isErrorPause = true;
    return;
  }
  run_ = std::make_shared<RunToken>();
  // The local copy identifies this start. If an event raised inside StartRoutine restarted the
  // group, `run_` differs afterwards and the newer routine's handle must not be overwritten.
  const std::shared_ptr<RunToken> run = run_;
  engine::RoutineHandle routine = host->StartRoutine(IE_StartDownload());
  // The routine may already have ended, or restarted the group from one of its events.
  if (run_ != run) return;
  _routine = routine;
  // Not running, not paused and not finished means that the routine never got going; it is treated
  // as an error pause so that the group does not look busy.
  if (!_routine.IsRunning() && !isErrorPause && !isAllDownload) {
    base::Log::Error(kDomain, "StartDownload: the routine that downloads {0} did not start",
                     curDownloadFileInfo->key);
    isErrorPause = true;
  }
}

void FileDownloadGroup::StopDownload() {
  // The receivers are cleared for good, so they must be set again before another StartDownload
  // that should report.
  eventProgress = nullptr;
  eventAllFileDownload = nullptr;
  eventSingleFileDownload = nullptr;
  eventDownloadError = nullptr;
  Halt();
}

std::uint64_t FileDownloadGroup::GetHasDownloadSize() const {
  // Finished files count in full and the current one by its progress: 1000 bytes done plus a
  // quarter of 400 gives 1100. The lower bound matters because converting a negative float to an
  // unsigned integer is undefined.
  return hasDownloadSize + static_cast<std::uint64_t>(std::max(downloadSizeTmp, 0.0f));
}

engine::Routine FileDownloadGroup::IE_StartDownload() {
  // Covers a routine that is started without StartDownload having made a token.
  if (!run_) run_ = std::make_shared<RunToken>();
  const std::shared_ptr<RunToken> run = run_;
  bool afterAFile = false;
  while (!needUpdateFileList.empty()) {
    curDownloadFileInfo = needUpdateFileList.front();
    const std::string temp = curDownloadFileInfo->downloadLocalPathTemp;
    TryResult result = TryResult::Retry;
    // Only Retry goes round again. With `maxRetryTimes` 3 the tries are 0, 1 and 2, with a delay
    // before the last two; a file still at Retry afterwards is failed below like any other that is
    // not Done.
    for (int tries = 0; tries < maxRetryTimes && result == TryResult::Retry; ++tries) {
      if (tries > 0) co_await engine::WaitRealSeconds(kRetryDelay);
      // Another group (of another updater) may be writing the same temporary file. (Awaited as named
      // objects: GCC 12 destroys a lambda in a co_await temporary twice.)
      engine::WaitUntil unclaimed{[temp] { return !TempFileClaim::IsClaimed(temp); }};
      co_await unclaimed;
      const std::shared_ptr<update::FileJob> prepared = BeginTry();
      // The pause after a finished file passes while the next one is prepared.
      if (std::exchange(afterAFile, false)) co_await engine::WaitRealSeconds(kNextFileDelay);
      if (prepared) co_await prepared;
      // The token is read through the local copy because `run_` may by now be empty or belong to a
      // newer run, whose handler and request this routine must leave alone.
      if (run->stopped) co_return;
      result = prepared ? SendTry() : TryResult::Fail;
      if (result == TryResult::Sent) {
        engine::WaitUntil ended{[this] {
          // The handler can fail while the request is still open, on a stall for example, so
          // waiting for the request alone could last too long.
          return !uwr || uwr->IsDone() || handler_->GetErrorCode() != CheckVersionDownloadCode::None;
        }};
        co_await ended;
        // The file's check runs on the file worker; its outcome decides the try.
        if (const std::shared_ptr<update::FileJob> finishing = handler_->Finishing()) co_await finishing;
        if (run->stopped) co_return;
        result = EndTry();
      }
      if (result == TryResult::Moving) {
        // Found complete: moved into place without a request.
        const std::shared_ptr<update::FileJob> move = handler_->MoveIntoPlace();
        co_await move;
        if (run->stopped) co_return;
        result = handler_->Moved() ? TryResult::Done : TryResult::Fail;
        ReleaseTry(false);
      }
    }
    if (result != TryResult::Done) {
      FailFile();
      co_return;
    }
    FinishFile();
    // The receiver may have stopped, restarted or dropped the group inside the event, so the local
    // token is read before any member.
    if (run->stopped) co_return;
    afterAFile = true;
  }
  if (afterAFile) co_await engine::WaitRealSeconds(kNextFileDelay);
  FinishGroup();
}

// Sets up the handler for one try and returns its preparation job to wait for. Null means that an
// exception was logged and the try released; the caller then fails the file without a retry.
std::shared_ptr<update::FileJob> FileDownloadGroup::BeginTry() {
  UpdateFileInfo& file = *curDownloadFileInfo;
  try {
    file.isDownloading = true;
    file.downloadDone = false;
    handler_ = std::make_shared<FileDownloadHandler>(file.downloadLocalPathTemp, file.md5);
    handler_->SetTimeout(timeout);
    handler_->SetFinalPath(file.downloadLocalPath);
    // The size is captured by value, so progress does not depend on which file is current. A
    // fraction of 0.5 on 400 bytes puts 200 into `downloadSizeTmp`.
    handler_->eventProgress = [this, size = file.size](float fraction) {
      downloadSizeTmp = static_cast<float>(size) * fraction;
      Raise(eventProgress, "eventProgress", fraction);
    };
    return handler_->CheckAndInit();
  } catch (...) {
    base::Log::Error(kDomain, "cannot prepare the download of {0}: {1}", file.key,
                     base::ExceptionText(std::current_exception()));
    ReleaseTry(false);
    return nullptr;
  }
}

FileDownloadGroup::TryResult FileDownloadGroup::SendTry() {
  const UpdateFileInfo& file = *curDownloadFileInfo;
  try {
    // The preparation job has ended by now, and its result decides whether a request is needed at
    // all.
    switch (handler_->InitCode()) {
      case CheckVersionDownloadCode::IOErr:
        ReleaseTry(false);
        return TryResult::Fail;
      case CheckVersionDownloadCode::Existed:
        return TryResult::Moving;
      default:
        break;
    }
    uwr = platform::WebRequest::Get(file.downloadServerUrl);
    uwr->SetDownloadHandler(handler_);
    // Asks for the rest of the file from the first missing byte: 1000 bytes on disk give
    // "bytes=1000-", none give "bytes=0-".
    uwr->SetRequestHeader("range", "bytes=" + std::to_string(handler_->DownloadedFileLen()) + "-");
    uwr->Send();
    return TryResult::Sent;
  } catch (...) {
    base::Log::Error(kDomain, "cannot start the download of {0}: {1}", file.key,
                     base::ExceptionText(std::current_exception()));
    ReleaseTry(false);
    return TryResult::Fail;
  }
}

FileDownloadGroup::TryResult FileDownloadGroup::EndTry() {
  const UpdateFileInfo& file = *curDownloadFileInfo;
  const CheckVersionDownloadCode code = handler_->GetErrorCode();
  // When the handler failed first the request may still be open; it then counts as InProgress and
  // the handler's code decides.
  const platform::WebOutcome outcome = uwr->IsDone() ? uwr->Outcome() : platform::WebOutcome::InProgress;
  // A broken connection is tested before the handler's code, so the partial file is kept for
  // resuming whatever that code says.
  if (outcome == platform::WebOutcome::ConnectionError) {
    base::Log::Warning(kDomain, "{0} broke off after {1} bytes, resumed at the next try: {2}",
                       file.downloadServerUrl, handler_->DownloadedFileLen(), uwr->Error());
    ReleaseTry(false);
    return TryResult::Retry;
  }
  // A wrong checksum deletes the file, so the retry starts from nothing; an IO error deletes it
  // and gives up; a stall keeps the bytes and retries.
  switch (code) {
    case CheckVersionDownloadCode::Md5Err:
      base::Log::Error("", "下载文件Md5错误,url:{0} reason:{1}", file.downloadServerUrl,
                       handler_->ErrorMsg());
      ReleaseTry(true);
      return TryResult::Retry;
    case CheckVersionDownloadCode::IOErr:
      ReleaseTry(true);
      return TryResult::Fail;
    case CheckVersionDownloadCode::TimeoutErr:
      base::Log::Warning(kDomain, "{0} stalled after {1} bytes, resumed at the next try",
                         file.downloadServerUrl, handler_->DownloadedFileLen());
      ReleaseTry(false);
      return TryResult::Retry;
    default:
      break;
  }
  if (outcome == platform::WebOutcome::Success) {
    // The end of the transfer moved the checked file into place.
    const bool moved = handler_->Moved();
    // The result was read first because releasing lets go of the handler.
    ReleaseTry(false);
    return moved ? TryResult::Done : TryResult::Fail;
  }
  base::Log::Warning(kDomain, "{0} failed ({1}), fetched from byte 0 at the next try: {2}",
                     file.downloadServerUrl, platform::WebOutcomeName(outcome), uwr->Error());
  ReleaseTry(true);
  return TryResult::Retry;
}

void FileDownloadGroup::ReleaseTry(bool deleteFile) {
  // The request goes first, so that no byte reaches a handler that let go of its file.
  if (uwr) std::exchange(uwr, nullptr)->Dispose();
  if (handler_) std::exchange(handler_, nullptr)->ErrorDispose(deleteFile);
}

void FileDownloadGroup::FinishFile() {
  const std::shared_ptr<UpdateFileInfo> file = curDownloadFileInfo;
  needUpdateFileList.erase(needUpdateFileList.begin());
  // The whole size is added as the partial count returns to 0, so the file is not counted twice.
  // All of this precedes the event, whose receiver may read the totals or drop the group.
  hasDownloadSize += file->size;
  downloadSizeTmp = 0;
  file->isDownloading = false;
  file->downloadDone = true;
  Raise(eventSingleFileDownload, "eventSingleFileDownload", file);
}

void FileDownloadGroup::FailFile() {
  const std::shared_ptr<UpdateFileInfo> file = curDownloadFileInfo;
  const auto at = std::find(needUpdateFileList.begin(), needUpdateFileList.end(), file);
  // The failed file goes to the back, so a resume begins with the others: A, B, C becomes B, C, A.
  // A single file stays where it is.
  if (at != needUpdateFileList.end()) std::rotate(at, at + 1, needUpdateFileList.end());
  file->isDownloading = false;
  isErrorPause = true;
  base::Log::Error(kDomain, "paused on {0}: it failed its tries or could not be written", file->key);
  Raise(eventDownloadError, "eventDownloadError", file);
}

void FileDownloadGroup::FinishGroup() {
  isAllDownload = true;
  Raise(eventAllFileDownload, "eventAllFileDownload");
}

void FileDownloadGroup::Halt() {
  // The token is marked first, so the routine sees the stop even when there is no host left to
  // stop it on.
  if (run_) std::exchange(run_, nullptr)->stopped = true;
  if (_routine.IsRunning()) {
    if (HostRunner* host = HostRunner::Instance()) host->StopRoutine(_routine);
  }
  _routine = {};
  // The temporary file is kept, so a later start can resume from its bytes.
  ReleaseTry(false);
}
