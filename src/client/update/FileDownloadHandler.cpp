/*
 * Takes one file's bytes from the web request on the main thread and passes them as jobs to the
 * file worker, which owns all disk work. CheckAndInit claims the path and prepares the file, and
 * bytes are accepted only once its completion has set opened_. ReceiveData then queues appends,
 * CompleteContent queues the check, and OnComplete may queue the move behind it. Results come back
 * through job completions and through the failure kept in the shared DownloadFile, which the main
 * thread polls. The flags opened_, completed_, closed_ and released_ decide which calls still have
 * an effect.
 */
#include "client/update/FileDownloadHandler.h"

#include <exception>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "client/update/DownloadClock.h"
#include "client/update/FileTool.h"
#include "client/update/files/DownloadFile.h"

namespace {

constexpr const char* kDomain = "FileDownloadHandler";

// The split in the constructor looks only for '/', so a path such as "dl\a.tmp" must become
// "dl/a.tmp" first.
std::string Slashed(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

}  // namespace

FileDownloadHandler::FileDownloadHandler(const std::string& filePath, const std::string& checkMd5)
    : m_SavePath(Slashed(filePath)), m_CheckMd5(checkMd5), receiveDataTime(DownloadClock::Now()) {
  const std::size_t slash = m_SavePath.rfind('/');
  // "dl/ab/x.tmp" gives the name "x.tmp" and the folder "dl/ab"; a bare "x.tmp" gives an empty
  // folder.
  fileName = slash == std::string::npos ? m_SavePath : m_SavePath.substr(slash + 1);
  dirPath = slash == std::string::npos ? std::string() : m_SavePath.substr(0, slash);
}

// Clearing the shared flag makes job completions that arrive later skip this object. The file is
// closed but kept, so a later try can resume it.
FileDownloadHandler::~FileDownloadHandler() {
  *alive_ = false;
  CloseFile(false);
}

std::shared_ptr<update::FileJob> FileDownloadHandler::CheckAndInit() {
  // On a refused claim fs stays null, so nothing here can close or delete the file that the other
  // download is writing. The empty job still gives the caller something to wait for.
  if (!claim_.Claim(m_SavePath)) {
    base::Log::Error(kDomain, "CheckAndInit: another download writes {0}", m_SavePath);
    Fail(CheckVersionDownloadCode::IOErr, base::Format("another download writes {0}", m_SavePath));
    initCode_ = CheckVersionDownloadCode::IOErr;
    return update::FileWorker::Run([] {});
  }
  fs = std::make_shared<update::DownloadFile>(m_SavePath, m_CheckMd5);
  // The worker fills this in and the completion reads it; a job that never assigns it counts as
  // IOErr.
  auto found = std::make_shared<CheckVersionDownloadCode>(CheckVersionDownloadCode::IOErr);
  std::shared_ptr<update::FileJob> job =
      update::FileWorker::Run([file = fs, found] { *found = file->Prepare(); });
  job->OnCompleted([this, alive = alive_, found](engine::AsyncOperation&) {
    if (*alive) TakeInit(*found);
  });
  return job;
}

CheckVersionDownloadCode FileDownloadHandler::GetErrorCode() const {
  // Once the transfer has completed or been released, silence is expected, so the stall test no
  // longer applies.
  if (errorCode != CheckVersionDownloadCode::None || completed_ || released_) return errorCode;
  if (fs && fs->Failure() != CheckVersionDownloadCode::None) return fs->Failure();
  const double now = DownloadClock::Now();
  // Bytes that wait for the disk hold the transfer back in curl: that is no stall of the server.
  if (fs && fs->Pending() > 0) receiveDataTime = now;
  // With a timeout of 20 and the last data at 100.0, a call at 119.9 gives None and one at 120.0
  // gives TimeoutErr.
  return now - receiveDataTime >= timeout ? CheckVersionDownloadCode::TimeoutErr
                                          : CheckVersionDownloadCode::None;
}

// The claim is released only after the close is queued, so a new handler for the same path queues
// its preparation later than this close.
void FileDownloadHandler::ErrorDispose(bool isDelFile) {
  CloseFile(isDelFile);
  released_ = true;
  claim_.Release();
}

void FileDownloadHandler::ReceiveContentLengthHeader(std::uint64_t contentLength) {
  receiveDataTime = DownloadClock::Now();
  // A length of 0 means no data call will follow, so the end is announced from here.
  if (contentLength == 0) CompleteContent();
  // The header counts only the bytes still to come: 300 held and 700 announced make a total of
  // 1000.
  totalFileLen = contentLength + downloadedFileLen;
  if (eventTotalLength) eventTotalLength(totalFileLen);
  if (eventContentLength) eventContentLength(contentLength);
}

bool FileDownloadHandler::ReceiveData(base::ByteView data) {
  receiveDataTime = DownloadClock::Now();
  if (released_ || completed_) return false;
  if (data.empty()) {
    base::Log::Error("", "【下载中】<color=yellow>下载文件{0}中，没有获取到数据，下载终止</color>", fileName);
    return false;
  }
  if (!opened_) {
    base::Log::Error(kDomain, "ReceiveData: {0} is not open", m_SavePath);
    Fail(CheckVersionDownloadCode::IOErr, base::Format("cannot write {0}: the file is not open", m_SavePath));
    return false;
  }
  if (TakeFileFailure()) return false;
  // Counted before the job is queued, so the worker cannot write bytes that are not yet counted as
  // pending.
  fs->AddPending(data.size());
  // The job runs later on another thread, so it owns a copy of the bytes instead of the view.
  update::FileWorker::Post(
      [file = fs, bytes = base::Bytes(data.begin(), data.end())] { file->Append(bytes); });
  downloadedFileLen += data.size();
  if (eventProgress) {
    eventProgress(
        totalFileLen == 0 ? 0.0f : static_cast<float>(static_cast<double>(downloadedFileLen) / totalFileLen));
  }
  return true;
}

void FileDownloadHandler::CompleteContent() {
  if (completed_ || released_) return;
  // Set before the open check, so a failed end is also reported only once.
  completed_ = true;
  if (!opened_) {
    base::Log::Error(kDomain, "CompleteContent: {0} is not open", m_SavePath);
    Fail(CheckVersionDownloadCode::IOErr, base::Format("cannot check {0}: the file is not open", m_SavePath));
    return;
  }
  // Finish closes the file, so a later CloseFile(false) must queue nothing; a deletion still gets
  // through.
  closed_ = true;
  finishing_ = update::FileWorker::Run([file = fs] { file->Finish(); });
  finishing_->OnCompleted([this, alive = alive_](engine::AsyncOperation&) {
    if (*alive) TakeFinish();
  });
}

void FileDownloadHandler::OnReceiveHeaders(long status, std::optional<std::uint64_t> contentLength) {
  receiveDataTime = DownloadClock::Now();
  // An error status keeps its body in the request, never in the file.
  if (status < 400 && contentLength) ReceiveContentLengthHeader(*contentLength);
}

bool FileDownloadHandler::OnData(base::ByteView bytes) {
  return ReceiveData(bytes);
}

void FileDownloadHandler::OnComplete(platform::WebOutcome outcome) {
  // The check is queued before the move, and finishing_ then names the move, so waiting for it
  // covers both. Any other outcome closes the file and keeps what it holds.
  if (outcome == platform::WebOutcome::Success) {
    CompleteContent();
    if (!finalPath_.empty() && opened_ && errorCode == CheckVersionDownloadCode::None)
      finishing_ = MoveIntoPlace();
  } else {
    CloseFile(false);
  }
}

std::shared_ptr<update::FileJob> FileDownloadHandler::MoveIntoPlace() {
  // A file that failed its check or its writes stays where it is.
  return update::FileWorker::Run([file = fs, moved = moved_, from = m_SavePath, to = finalPath_] {
    // Read on the worker after the check has run; the main thread could not know that result when
    // it queued the move.
    if (file && file->Failure() != CheckVersionDownloadCode::None) return;
    try {
      *moved = FileTool::MoveFile(from, to);
    } catch (...) {
      base::Log::Error(kDomain, "{0}", base::ExceptionText(std::current_exception()));
    }
    if (!*moved) base::Log::Error(kDomain, "cannot move {0} into place at {1}", from, to);
  });
}

bool FileDownloadHandler::IsFull() const {
  return fs && fs->Pending() >= kMostPendingBytes;
}

void FileDownloadHandler::TakeInit(CheckVersionDownloadCode code) {
  initCode_ = code;
  receiveDataTime = DownloadClock::Now();
  switch (code) {
    case CheckVersionDownloadCode::None:
      opened_ = true;
      downloadedFileLen = fs->HeldBytes();
      break;
    // opened_ stays false, so this handler accepts no bytes; what remains is a call to
    // MoveIntoPlace.
    case CheckVersionDownloadCode::Existed:
      if (eventComplete) eventComplete(m_SavePath);
      break;
    default:
      TakeFileFailure();
      break;
  }
}

void FileDownloadHandler::TakeFinish() {
  // This follows the check, not the move: listeners are told while the file may still be at
  // m_SavePath.
  if (!TakeFileFailure() && eventComplete) eventComplete(m_SavePath);
}

bool FileDownloadHandler::TakeFileFailure() {
  const CheckVersionDownloadCode code = fs ? fs->Failure() : CheckVersionDownloadCode::None;
  if (code == CheckVersionDownloadCode::None) return false;
  // The first error stays. Later calls still return true but raise no second event.
  if (errorCode == CheckVersionDownloadCode::None) Fail(code, fs->FailureText());
  return true;
}

void FileDownloadHandler::Fail(CheckVersionDownloadCode code, std::string message) {
  errorCode = code;
  errorMsg = std::move(message);
  if (eventError) eventError(m_SavePath, code);
}

void FileDownloadHandler::CloseFile(bool remove) {
  // A closed file is queued again only to delete it. Dropping fs afterwards prevents a second
  // deletion, while the queued job keeps its own share.
  if (!fs || (closed_ && !remove)) return;
  closed_ = true;
  update::FileWorker::Post([file = fs, remove] { file->Close(remove); });
  if (remove) fs.reset();
}
