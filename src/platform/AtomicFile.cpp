/*
 * Replaces files through a temporary sibling: Begin checks the target and creates the sibling,
 * Write fills it, and Commit closes it and renames it into place. While temporary_ holds a value
 * there is still a file to remove, which the destructor does. Syncing a file system and appending
 * work directly on a descriptor instead.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr unsigned kNewFileMode = 0644;

// Reads errno, so it must run before any other system call, close included, can overwrite it.
std::string Failure(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
}

std::string Refusal(const std::filesystem::path& target, std::string_view why) {
  return "cannot write '" + target.string() + "': " + std::string(why);
}

}  // namespace

base::Result<AtomicFile> AtomicFile::Begin(const std::filesystem::path& target) {
  using Started = base::Result<AtomicFile>;
  unsigned mode = kNewFileMode;
  struct stat status {};
  // lstat looks at the link itself; stat would report on what the link points to and the link
  // check could not match.
  if (::lstat(target.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return Started::Fail(Refusal(target, "it is a folder"));
    if (S_ISLNK(status.st_mode)) return Started::Fail(Refusal(target, "it is a symbolic link"));
    // Keeps the permission bits and drops the file type: 0100640 becomes 0640.
    mode = status.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Started::Fail(Refusal(target, std::strerror(errno)));
  }
  base::Result<PosixFile> temporary = PosixFile::CreateBeside(target, mode);
  if (!temporary) return Started::Fail(temporary.Error());
  return AtomicFile(target, std::move(temporary).Value());
}

// A moved-from optional still holds a value, so the source is emptied explicitly; otherwise both
// destructors would try to unlink.
AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, std::nullopt)) {}

AtomicFile::~AtomicFile() {
  if (temporary_) ::unlink(temporary_->Path().c_str());
}

// Needs a writer that has not been committed, as temporary_ is empty afterwards. Repeated calls
// continue where the last one ended.
base::Result<bool> AtomicFile::Write(base::ByteView bytes) {
  return temporary_->WriteAll(bytes);
}

// The order matters: syncing before the rename keeps the target's name from pointing at bytes that
// are not on the disk yet, and close errors must surface while the old file is still in place.
// Each early return leaves temporary_ set, so the destructor cleans up.
base::Result<bool> AtomicFile::Commit(Durability durability) {
  if (durability == Durability::Synced) {
    base::Result<bool> synced = temporary_->Sync();
    if (!synced) return synced;
  }
  base::Result<bool> closed = temporary_->Close();
  if (!closed) return closed;
  if (::rename(temporary_->Path().c_str(), target_.c_str()) != 0) {
    return base::Result<bool>::Fail(Refusal(target_, std::strerror(errno)));
  }
  // The temporary name no longer exists after the rename, so the destructor must have nothing left
  // to unlink.
  temporary_.reset();
  return true;
}

base::Result<bool> WriteFileAtomically(const std::filesystem::path& target, base::ByteView bytes,
                                       Durability durability) {
  base::Result<AtomicFile> file = AtomicFile::Begin(target);
  if (!file) return base::Result<bool>::Fail(file.Error());
  base::Result<bool> written = file.Value().Write(bytes);
  if (!written) return written;
  return file.Value().Commit(durability);
}

base::Result<bool> SyncFileSystem(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return base::Result<bool>::Fail(Failure("cannot open", path));
  // syncfs flushes the whole file system behind the descriptor, so a read-only one on any file or
  // folder there will do.
  const bool synced = ::syncfs(fd) == 0;
  const std::string failure = synced ? std::string() : Failure("cannot sync the file system of", path);
  ::close(fd);
  if (!synced) return base::Result<bool>::Fail(failure);
  return true;
}

base::Result<bool> AppendWhole(const std::filesystem::path& path, base::ByteView bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return base::Result<bool>::Fail(Failure("cannot open", path));
  // The length before the write is the point to cut back to: if 10 of 40 bytes reach a file of
  // 120, it is truncated to 120 again.
  struct stat before {};
  if (::fstat(fd, &before) != 0) {
    const std::string failure = Failure("cannot read the length of", path);
    ::close(fd);
    return base::Result<bool>::Fail(failure);
  }
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  std::string failure;
  if (written != static_cast<ssize_t>(bytes.size())) {
    // The text is built before ftruncate, which may change errno. A short write sets no errno, so
    // it gets a text without a system reason.
    failure = written < 0 ? Failure("cannot append to", path) : "short append to '" + path.string() + "'";
    if (::ftruncate(fd, before.st_size) != 0) failure += "; " + Failure("cannot cut back", path);
  }
  ::close(fd);
  if (!failure.empty()) return base::Result<bool>::Fail(failure);
  return true;
}

}  // namespace platform
