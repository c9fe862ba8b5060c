#include "client/update/FileDownloadHandler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "client/update/DownloadClock.h"
#include "client/update/FileTool.h"
#include "client/update/MD5Tool.h"

namespace fsys = std::filesystem;

namespace {

constexpr const char* kDomain = "FileDownloadHandler";

std::string Slashed(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string SystemError(int error) {
  return std::system_category().message(error);
}

}  // namespace

FileDownloadHandler::FileDownloadHandler(const std::string& filePath, const std::string& checkMd5)
    : m_SavePath(Slashed(filePath)), m_CheckMd5(checkMd5), receiveDataTime(DownloadClock::Now()) {
  const std::size_t slash = m_SavePath.rfind('/');
  fileName = slash == std::string::npos ? m_SavePath : m_SavePath.substr(slash + 1);
  dirPath = slash == std::string::npos ? std::string() : m_SavePath.substr(0, slash);
}

FileDownloadHandler::~FileDownloadHandler() {
  CloseFile();
}

CheckVersionDownloadCode FileDownloadHandler::CheckAndInit() {
  try {
    if (!claim_.Claim(m_SavePath)) {
      Fail(CheckVersionDownloadCode::IOErr, base::Format("another download writes {0}", m_SavePath));
      return errorCode;
    }
    std::error_code error;
    const fsys::file_status status = fsys::status(m_SavePath, error);
    if (!fsys::exists(status)) {
      if (!dirPath.empty()) fsys::create_directories(dirPath, error);
      if (error) {
        Fail(CheckVersionDownloadCode::IOErr,
             base::Format("cannot create the folder {0}: {1}", dirPath, error.message()));
        return errorCode;
      }
    } else if (!m_CheckMd5.empty() && fsys::is_regular_file(status) &&
               MD5Tool::GetFileMD5(m_SavePath) == m_CheckMd5) {
      if (eventComplete) eventComplete(m_SavePath);
      return CheckVersionDownloadCode::Existed;
    }
    CloseFile();
    fs = ::open(m_SavePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    struct stat info {};
    if (fs < 0 || ::fstat(fs, &info) != 0) {
      Fail(CheckVersionDownloadCode::IOErr,
           base::Format("cannot open {0}: {1}", m_SavePath, SystemError(errno)));
      CloseFile();
      return errorCode;
    }
    downloadedFileLen = static_cast<std::uint64_t>(info.st_size);
    return CheckVersionDownloadCode::None;
  } catch (...) {
    Fail(CheckVersionDownloadCode::IOErr,
         base::Format("cannot prepare {0}: {1}", m_SavePath, base::ExceptionText(std::current_exception())));
    return errorCode;
  }
}

CheckVersionDownloadCode FileDownloadHandler::GetErrorCode() const {
  if (errorCode != CheckVersionDownloadCode::None || completed_ || released_) return errorCode;
  return DownloadClock::Now() - receiveDataTime >= timeout ? CheckVersionDownloadCode::TimeoutErr
                                                           : CheckVersionDownloadCode::None;
}

void FileDownloadHandler::ErrorDispose(bool isDelFile) {
  CloseFile();
  if (isDelFile) FileTool::Delete(m_SavePath);
  released_ = true;
  claim_.Release();
}

void FileDownloadHandler::ReceiveContentLengthHeader(std::uint64_t contentLength) {
  receiveDataTime = DownloadClock::Now();
  if (contentLength == 0) CompleteContent();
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
  std::string why;
  if (!AppendToFile(data, why)) {
    Fail(CheckVersionDownloadCode::IOErr, why);
    return false;
  }
  downloadedFileLen += data.size();
  if (eventProgress) {
    eventProgress(
        totalFileLen == 0 ? 0.0f : static_cast<float>(static_cast<double>(downloadedFileLen) / totalFileLen));
  }
  return true;
}

void FileDownloadHandler::CompleteContent() {
  if (completed_ || released_) return;
  completed_ = true;
  try {
    if (fs >= 0 && ::close(std::exchange(fs, -1)) != 0) {
      Fail(CheckVersionDownloadCode::IOErr,
           base::Format("cannot close {0}: {1}", m_SavePath, SystemError(errno)));
      return;
    }
    if (!m_CheckMd5.empty()) {
      const std::string local = MD5Tool::GetFileMD5(m_SavePath);
      if (local.empty()) {
        Fail(CheckVersionDownloadCode::IOErr, base::Format("cannot read back {0}", m_SavePath));
        return;
      }
      if (local != m_CheckMd5) {
        FileTool::Delete(m_SavePath);
        Fail(CheckVersionDownloadCode::Md5Err,
             base::Format("文件下载异常:{0},本地md5:{1},远端md5:{2}", m_SavePath, local, m_CheckMd5));
        return;
      }
    }
    if (eventComplete) eventComplete(m_SavePath);
  } catch (...) {
    Fail(CheckVersionDownloadCode::IOErr,
         base::Format("cannot check {0}: {1}", m_SavePath, base::ExceptionText(std::current_exception())));
  }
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
  if (outcome == platform::WebOutcome::Success) {
    CompleteContent();
  } else {
    CloseFile();
  }
}

void FileDownloadHandler::Fail(CheckVersionDownloadCode code, std::string message) {
  errorCode = code;
  errorMsg = std::move(message);
  if (code == CheckVersionDownloadCode::IOErr) base::Log::Error(kDomain, "{0}", errorMsg);
  if (eventError) eventError(m_SavePath, code);
}

void FileDownloadHandler::CloseFile() {
  if (fs >= 0) ::close(std::exchange(fs, -1));
}

bool FileDownloadHandler::AppendToFile(base::ByteView data, std::string& why) {
  if (fs < 0) {
    why = base::Format("cannot write {0}: the file is not open", m_SavePath);
    return false;
  }
  while (!data.empty()) {
    const ssize_t written = ::write(fs, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      why = base::Format("cannot write {0}: {1}", m_SavePath, SystemError(written < 0 ? errno : ENOSPC));
      return false;
    }
    data = data.subspan(static_cast<std::size_t>(written));
  }
  return true;
}
