/*
 * Writes one download to disk and verifies it. Prepare opens the file, Append adds each received
 * block, and Finish closes it and compares the MD5; Close can end the work at any point. The
 * descriptor belongs to the steps alone and has no lock, so they must not overlap. The failure is
 * kept under a mutex and the pending count is atomic, which lets another thread watch progress.
 */
#include "client/update/files/DownloadFile.h"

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
#include "platform/crypto/Md5.h"

namespace update {
namespace {

namespace fsys = std::filesystem;

constexpr const char* kDomain = "DownloadFile";

std::string SystemError(int error) {
  return std::system_category().message(error);
}

}  // namespace

DownloadFile::DownloadFile(std::string path, std::string md5)
    : path_(std::move(path)), md5_(std::move(md5)) {}

DownloadFile::~DownloadFile() {
  CloseFile();
}

CheckVersionDownloadCode DownloadFile::Prepare() {
  try {
    std::error_code error;
    const fsys::file_status status = fsys::status(path_, error);
    if (!fsys::exists(status)) {
      const fsys::path folder = fsys::path(path_).parent_path();
      if (!folder.empty()) fsys::create_directories(folder, error);
      if (error) {
        Fail(CheckVersionDownloadCode::IOErr,
             base::Format("cannot create the folder {0}: {1}", folder.string(), error.message()));
        return CheckVersionDownloadCode::IOErr;
      }
    } else if (!md5_.empty() && fsys::is_regular_file(status)) {
      // A device in the file's place (a link to /dev/full) is never read: it may never end.
      const auto held = platform::Md5::HexOfFile(path_);
      // Existed leaves without opening anything, so there is no descriptor to append to
      // afterwards.
      if (held && *held == md5_) return CheckVersionDownloadCode::Existed;
    }
    CloseFile();
    // There is no O_TRUNC, so bytes from an earlier try survive, and O_APPEND puts each write
    // after them. If 4096 bytes are there, HeldBytes reports 4096 and the next block starts at
    // that offset.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
      Fail(CheckVersionDownloadCode::IOErr, base::Format("cannot open {0}: {1}", path_, SystemError(errno)));
      CloseFile();
      return CheckVersionDownloadCode::IOErr;
    }
    heldBytes_ = static_cast<std::uint64_t>(info.st_size);
    return CheckVersionDownloadCode::None;
  } catch (...) {
    Fail(CheckVersionDownloadCode::IOErr,
         base::Format("cannot prepare {0}: {1}", path_, base::ExceptionText(std::current_exception())));
    return CheckVersionDownloadCode::IOErr;
  }
}

void DownloadFile::Append(const base::Bytes& bytes) {
  base::ByteView rest(bytes);
  // write may accept less than it was given: if 600 of 1000 bytes go through, the loop comes round
  // with the other 400. An earlier failure skips the loop altogether.
  while (!rest.empty() && Failure() == CheckVersionDownloadCode::None) {
    if (fd_ < 0) {
      Fail(CheckVersionDownloadCode::IOErr, base::Format("cannot write {0}: the file is not open", path_));
      break;
    }
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    // A signal interrupted the call before anything was written, so the same bytes are tried
    // again.
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so it is reported as a full disk; looping on it might
    // never end.
    if (written <= 0) {
      Fail(CheckVersionDownloadCode::IOErr,
           base::Format("cannot write {0}: {1}", path_, SystemError(written < 0 ? errno : ENOSPC)));
      break;
    }
    rest = rest.subspan(static_cast<std::size_t>(written));
  }
  // Takes off the full size even after a failure, so the count still drains to zero. It must match
  // an earlier AddPending, since the unsigned count would wrap below zero.
  pending_ -= bytes.size();
}

void DownloadFile::Finish() {
  if (Failure() != CheckVersionDownloadCode::None) {
    CloseFile();
    return;
  }
  // Closing can report a write error that was held back, so its result counts as a failure. The
  // exchange clears fd_ first, so the same descriptor is never closed twice.
  if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0) {
    Fail(CheckVersionDownloadCode::IOErr, base::Format("cannot close {0}: {1}", path_, SystemError(errno)));
    return;
  }
  if (md5_.empty()) return;
  std::error_code error;
  if (!fsys::is_regular_file(path_, error)) {
    Fail(CheckVersionDownloadCode::IOErr, base::Format("cannot read back {0}: not a regular file", path_));
    return;
  }
  const auto local = platform::Md5::HexOfFile(path_);
  if (!local) {
    Fail(CheckVersionDownloadCode::IOErr, base::Format("cannot read back {0}: {1}", path_, local.Error()));
    return;
  }
  // Plain text comparison: the expected MD5 must use the same letter case as HexOfFile.
  if (*local != md5_) {
    // Left in place, the bad content would be appended to by the next Prepare on this path.
    fsys::remove(path_, error);
    Fail(CheckVersionDownloadCode::Md5Err,
         base::Format("文件下载异常:{0},本地md5:{1},远端md5:{2}", path_, *local, md5_));
  }
}

void DownloadFile::Close(bool remove) {
  CloseFile();
  if (!remove) return;
  std::error_code error;
  fsys::remove(path_, error);
  // A file that is already gone is no error for remove, so nothing is logged for it.
  if (error) base::Log::Error(kDomain, "cannot delete {0}: {1}", path_, error.message());
}

CheckVersionDownloadCode DownloadFile::Failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

std::string DownloadFile::FailureText() const {
  std::lock_guard lock(mutex_);
  return failureText_;
}

// A later failure replaces the earlier one. Logging happens before the lock is taken, so readers
// never wait for it.
void DownloadFile::Fail(CheckVersionDownloadCode code, std::string text) {
  // An MD5 mismatch is the handler's to report: the group logs it with the file's URL.
  if (code == CheckVersionDownloadCode::IOErr) base::Log::Error(kDomain, "{0}", text);
  std::lock_guard lock(mutex_);
  failure_ = code;
  failureText_ = std::move(text);
}

void DownloadFile::CloseFile() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace update
