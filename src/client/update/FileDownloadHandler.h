// Streams one file's download into its temporary file: resumes what the file already holds (the caller
// asks for the range from downloadedFileLen on), notices a stalled transfer and checks the MD5 once
// the body is complete. One handler serves one try. Main thread only: the web request service calls
// the overrides while it pumps.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "client/update/CheckVersionDownloadCode.h"
#include "client/update/TempFileClaim.h"
#include "platform/web/DownloadHandler.h"

class FileDownloadHandler : public platform::DownloadHandler {
 public:
  static constexpr int kDefaultTimeout = 20;

  FileDownloadHandler(const std::string& filePath, const std::string& checkMd5);
  ~FileDownloadHandler() override;
  FileDownloadHandler(const FileDownloadHandler&) = delete;
  FileDownloadHandler& operator=(const FileDownloadHandler&) = delete;

  // Prepares the temporary file: None (opened for appending), Existed (already complete with the
  // expected MD5) or IOErr (logged).
  CheckVersionDownloadCode CheckAndInit();
  // The failure so far; TimeoutErr once no header or data arrived for `timeout` seconds of the
  // download clock.
  CheckVersionDownloadCode GetErrorCode() const;
  // Closes the file, deletes it when asked, and lets go of the transfer: later bytes are refused.
  void ErrorDispose(bool isDelFile);

  // What the web request service hands over, in the design's terms.
  bool ReceiveData(base::ByteView data);
  void ReceiveContentLengthHeader(std::uint64_t contentLength);
  // Closes the file and checks its MD5; runs once, however often the end is announced.
  void CompleteContent();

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

 private:
  void Fail(CheckVersionDownloadCode code, std::string message);
  void CloseFile();
  bool AppendToFile(base::ByteView data, std::string& why);

  std::string m_SavePath;
  std::string m_CheckMd5;
  int fs = -1;  // the temporary file, open for appending; -1 when closed
  std::uint64_t totalFileLen = 0;
  std::uint64_t downloadedFileLen = 0;
  std::string fileName;
  std::string dirPath;
  double receiveDataTime = 0;  // download clock seconds of the creation or the last header or data
  int timeout = kDefaultTimeout;
  std::string errorMsg;
  CheckVersionDownloadCode errorCode = CheckVersionDownloadCode::None;
  bool completed_ = false;
  bool released_ = false;
  TempFileClaim claim_;
};
