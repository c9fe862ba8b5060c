#include "platform/PosixFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

base::Result<PosixFile> PosixFile::OpenForReading(const std::filesystem::path& path) {
  PosixFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC), path.string());
  if (file.fd_ < 0) return base::Result<PosixFile>::Fail(file.Failure("cannot open"));
  return file;
}

base::Result<PosixFile> PosixFile::CreateForWriting(const std::filesystem::path& path) {
  PosixFile file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644),
                 path.string());
  if (file.fd_ < 0) return base::Result<PosixFile>::Fail(file.Failure("cannot create"));
  return file;
}

PosixFile::PosixFile(PosixFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

PosixFile::~PosixFile() {
  if (fd_ >= 0) ::close(fd_);
}

void PosixFile::AdviseSequential() {
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

base::Result<std::size_t> PosixFile::Read(std::span<std::uint8_t> buffer) {
  for (;;) {
    ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return base::Result<std::size_t>::Fail(Failure("cannot read"));
  }
}

base::Result<bool> PosixFile::WriteAll(base::ByteView bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return base::Result<bool>::Fail(Failure("cannot write"));
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

base::Result<bool> PosixFile::Close() {
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return base::Result<bool>::Fail(Failure("cannot close"));
  return true;
}

std::string PosixFile::Failure(std::string_view what) const {
  return std::string(what) + " '" + path_ + "': " + std::strerror(errno);
}

}  // namespace platform
