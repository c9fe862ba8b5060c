#include "platform/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr unsigned kNewFileMode = 0644;

std::string Refusal(const std::filesystem::path& target, std::string_view why) {
  return "cannot write '" + target.string() + "': " + std::string(why);
}

}  // namespace

base::Result<AtomicFile> AtomicFile::Begin(const std::filesystem::path& target) {
  using Started = base::Result<AtomicFile>;
  unsigned mode = kNewFileMode;
  struct stat status {};
  if (::lstat(target.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return Started::Fail(Refusal(target, "it is a folder"));
    if (S_ISLNK(status.st_mode)) return Started::Fail(Refusal(target, "it is a symbolic link"));
    mode = status.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Started::Fail(Refusal(target, std::strerror(errno)));
  }
  base::Result<PosixFile> temporary = PosixFile::CreateBeside(target, mode);
  if (!temporary) return Started::Fail(temporary.Error());
  return AtomicFile(target, std::move(temporary).Value());
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, std::nullopt)) {}

AtomicFile::~AtomicFile() {
  if (temporary_) ::unlink(temporary_->Path().c_str());
}

base::Result<bool> AtomicFile::Write(base::ByteView bytes) {
  return temporary_->WriteAll(bytes);
}

base::Result<bool> AtomicFile::Commit() {
  base::Result<bool> synced = temporary_->Sync();
  if (!synced) return synced;
  base::Result<bool> closed = temporary_->Close();
  if (!closed) return closed;
  if (::rename(temporary_->Path().c_str(), target_.c_str()) != 0) {
    return base::Result<bool>::Fail(Refusal(target_, std::strerror(errno)));
  }
  temporary_.reset();
  return true;
}

base::Result<bool> WriteFileAtomically(const std::filesystem::path& target, base::ByteView bytes) {
  base::Result<AtomicFile> file = AtomicFile::Begin(target);
  if (!file) return base::Result<bool>::Fail(file.Error());
  base::Result<bool> written = file.Value().Write(bytes);
  if (!written) return written;
  return file.Value().Commit();
}

}  // namespace platform
