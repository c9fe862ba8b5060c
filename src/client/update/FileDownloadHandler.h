// Streams one file's download into its temporary file: resumes what the file already holds (the caller
// asks for the range from downloadedFileLen on), notices a stalled transfer and checks the MD5 once
// the body is complete. One handler serves one try. Its methods and events run on the main thread (the
// web request service calls the overrides while it pumps); the file itself is opened, written, checked
// and closed on the file worker (update::FileWorker), in the order the handler asks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "client/update/TempFileClaim.h"
#include "client/update/files/CheckVersionDownloadCode.h"
#include "client/update/files/FileWorker.h"
#include "platform/web/DownloadHandler.h"

namespace update {
class DownloadFile;
}

class FileDownloadHandler : public platform::DownloadHandler {
 public:
  static constexpr int kDefaultTimeout = 20;
  // Received bytes the file worker has not written yet, beyond which the transfer waits in curl.
  static constexpr std::size_t kMostPendingBytes = 8 * 1024 * 1024;

  FileDownloadHandler(const std::string& filePath, const std::string& checkMd5);
  ~FileDownloadHandler() override;
  FileDownloadHandler(const FileDownloadHandler&) = delete;
  FileDownloadHandler& operator=(const FileDownloadHandler&) = delete;

  // Prepares the temporary file on the file worker. Once the job is done, InitCode() is None (open for
  // appending, downloadedFileLen its length), Existed (already complete with the expected MD5) or IOErr
  // (logged); a file another handler writes is IOErr at once.
  std::shared_ptr<update::FileJob> CheckAndInit();
  CheckVersionDownloadCode InitCode() const { return initCode_; }
  // The failure so far; TimeoutErr once no header or data arrived for `timeout` seconds of the
  // download clock while no received bytes wait for the disk.
  CheckVersionDownloadCode GetErrorCode() const;
  // Closes the file, deletes it when asked, and lets go of the transfer: later bytes are refused.
  void ErrorDispose(bool isDelFile);

  // What the web request service hands over, in the design's terms.
  bool ReceiveData(base::ByteView data);
  void ReceiveContentLengthHeader(std::uint64_t contentLength);
  // Closes the file and checks its MD5 on the file worker; runs once, however often the end is
  // announced. Until Finishing() is done the outcome is not known.
  void CompleteContent();
  // The last job that the end of the transfer queued (the check, then the move), or null.
  const std::shared_ptr<update::FileJob>& Finishing() const { return finishing_; }
  // Where a file that passed its check goes: a successful transfer queues the move right behind the check,
  // so the file is in place by the time its end is seen.
  void SetFinalPath(std::string path) { finalPath_ = std::move(path); }
  // Moves the checked (or found complete) temporary file onto the final path on the file worker;
  // Moved() tells how it went once the job is done.
  std::shared_ptr<update::FileJob> MoveIntoPlace();
  bool Moved() const { return *moved_; }

  void SetTimeout(int seconds) { timeout = seconds; }
  std::uint64_t TotalFileLen() const { return totalFileLen; }
  std::uint64_t DownloadedFileLen() const { return downloadedFileLen; }
  const std::string& FileName() const { return fileName; }
  const std::string& DirPath() const { return dirPath; }
  const std::string& SavePath() const { return m_SavePath; }
  const std::string& ErrorMsg() const { return errorMsg; }

  std::function<void(std::uint64_t)> eventTotalLength;
  std::function<void(std::uint64_t)> eventContentLength;
  std::function<void(float)> eventProgress;
  std::function<void(const std::string&)> eventComplete;
  std::function<void(const std::string&, CheckVersionDownloadCode)> eventError;

  // platform::DownloadHandler
  void OnReceiveHeaders(long status, std::optional<std::uint64_t> contentLength) override;
  bool OnData(base::ByteView bytes) override;
  void OnComplete(platform::WebOutcome outcome) override;
  bool IsFull() const override;

 private:
  void TakeInit(CheckVersionDownloadCode code);
  void TakeFinish();
  // The file's failure, reported once on the main thread; true when there is one.
  bool TakeFileFailure();
  void Fail(CheckVersionDownloadCode code, std::string message);
  // Queues the closing of the file (and its deletion) once.
  void CloseFile(bool remove);

  std::string m_SavePath;
  std::string m_CheckMd5;
  std::shared_ptr<update::DownloadFile> fs;  // the temporary file, worked on the file worker
  std::uint64_t totalFileLen = 0;
  std::uint64_t downloadedFileLen = 0;
  std::string fileName;
  std::string dirPath;
  // Download clock seconds of the creation, the last header or data, or the last moment bytes waited
  // for the disk.
  mutable double receiveDataTime = 0;
  int timeout = kDefaultTimeout;
  std::string errorMsg;
  CheckVersionDownloadCode errorCode = CheckVersionDownloadCode::None;
  CheckVersionDownloadCode initCode_ = CheckVersionDownloadCode::None;
  std::shared_ptr<update::FileJob> finishing_;
  std::string finalPath_;
  std::shared_ptr<bool> moved_ = std::make_shared<bool>(false);
  bool opened_ = false;
  bool completed_ = false;
  bool released_ = false;
  bool closed_ = false;
  // Read by the jobs' completions, which may come after the handler is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  TempFileClaim claim_;
};
