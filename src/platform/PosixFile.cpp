/*
 * Wraps one descriptor, which is closed exactly once: moves hand it over and leave -1 behind, and
 * Close gives it up before closing. The static functions open or create a file and return it
 * owned, or an error built from path_ and errno. Reads and writes hide interrupted calls, and
 * writes also hide partial ones.
 */
#include "platform/PosixFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

base::Result<PosixFile> PosixFile::OpenForReading(const std::filesystem::path& path) {
  // The result is wrapped before it is checked, so that Failure can name the path; a descriptor of
  // -1 is not closed by the destructor.
  PosixFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC), path.string());
  if (file.fd_ < 0) return base::Result<PosixFile>::Fail(file.Failure("cannot open"));
  return file;
}

base::Result<base::Bytes> PosixFile::ReadWhole(const std::filesystem::path& path) {
  using Bytes = base::Result<base::Bytes>;
  base::Result<PosixFile> file = OpenForReading(path);
  if (!file) return Bytes::Fail(file.Error());
  struct stat status {};
  if (::fstat(file->fd_, &status) != 0) return Bytes::Fail(file->Failure("cannot read"));
  // Opening a folder read-only succeeds, so the kind is checked on the open descriptor, which is
  // also the one read below.
  if (!S_ISREG(status.st_mode)) {
    return Bytes::Fail("cannot read '" + path.string() + "': " +
                       (S_ISDIR(status.st_mode) ? "it is a folder, not a file" : "it is not a regular file"));
  }
  base::Bytes bytes;
  // The size is only a reservation. The loop runs until a read returns 0, so a file that grew
  // meanwhile is still read to its end.
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    base::Result<std::size_t> n = file.Value().Read(buffer);
    if (!n) return Bytes::Fail(n.Error());
    if (*n == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + *n);
  }
}

base::Result<PosixFile> PosixFile::CreateBeside(const std::filesystem::path& target, unsigned mode) {
  // Built by appending: GCC 12 at -O3 reports a false -Wrestrict overlap for "." + name.
  std::string name = ".";
  name += target.filename().string();
  name += ".XXXXXX";
  std::string pattern = (target.parent_path() / name).string();
  // mkostemp replaces the six X's in place, so the pattern must be writable and holds the real
  // name afterwards: for "data/a.json" something like "data/.a.json.k3Xb9Q".
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  PosixFile file(fd, pattern);
  if (file.fd_ < 0) {
    // No file was made, so the error names the target instead of the pattern.
    file.path_ = target.string();
    return base::Result<PosixFile>::Fail(file.Failure("cannot create a temporary file beside"));
  }
  // mkostemp creates the file for its owner alone; fchmod sets the wanted bits exactly, without
  // the umask that open would apply.
  if (::fchmod(file.fd_, static_cast<mode_t>(mode)) != 0) {
    base::Result<PosixFile> failed = base::Result<PosixFile>::Fail(file.Failure("cannot set the mode of"));
    ::unlink(pattern.c_str());
    return failed;
  }
  return file;
}

PosixFile::PosixFile(PosixFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept {
  // Without this check a self-move would close the descriptor it is meant to keep.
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

// Offset 0 with length 0 covers the file to its end. The result is ignored because this is only a
// hint.
void PosixFile::AdviseSequential() {
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

base::Result<std::size_t> PosixFile::Read(std::span<std::uint8_t> buffer) {
  for (;;) {
    ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    // A signal that arrives before any data is read gives EINTR, which is no failure, so the read
    // is repeated.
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
    // A write may take fewer bytes than offered: if 60 of 100 are taken, the next round offers the
    // remaining 40. Empty input makes no call at all.
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

base::Result<bool> PosixFile::Sync() {
  if (::fsync(fd_) != 0) return base::Result<bool>::Fail(Failure("cannot write out"));
  return true;
}

base::Result<bool> PosixFile::Close() {
  // Given up before closing, even if close fails, so the destructor cannot close the same number
  // again after it has been reused for another file.
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return base::Result<bool>::Fail(Failure("cannot close"));
  return true;
}

std::string PosixFile::Failure(std::string_view what) const {
  return std::string(what) + " '" + path_ + "': " + std::strerror(errno);
}

}  // namespace platform
