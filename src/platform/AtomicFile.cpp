#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/PosixFile.h"

namespace platform {
namespace {

std::string Failure(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
}

base::Result<bool> SyncFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return base::Result<bool>::Fail(Failure("cannot reopen", path));
  const bool synced = ::fsync(fd) == 0;
  const std::string failure = synced ? std::string() : Failure("cannot flush", path);
  ::close(fd);
  if (!synced) return base::Result<bool>::Fail(failure);
  return true;
}

base::Result<bool> WriteTemporary(const std::filesystem::path& temporary, base::ByteView bytes) {
  auto opened = PosixFile::CreateForWriting(temporary);
  if (!opened) return base::Result<bool>::Fail(opened.Error());
  PosixFile& file = opened.Value();
  if (auto written = file.WriteAll(bytes); !written) return written;
  if (auto closed = file.Close(); !closed) return closed;
  return SyncFile(temporary);
}

}  // namespace

base::Result<bool> ReplaceFileAtomically(const std::filesystem::path& path, base::ByteView bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  auto written = WriteTemporary(temporary, bytes);
  if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
    written = base::Result<bool>::Fail(Failure("cannot rename onto", path));
  }
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  }
  return written;
}

base::Result<bool> AppendWhole(const std::filesystem::path& path, base::ByteView bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return base::Result<bool>::Fail(Failure("cannot open", path));
  struct stat before {};
  if (::fstat(fd, &before) != 0) {
    const std::string failure = Failure("cannot read the length of", path);
    ::close(fd);
    return base::Result<bool>::Fail(failure);
  }
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  std::string failure;
  if (written != static_cast<ssize_t>(bytes.size())) {
    failure = written < 0 ? Failure("cannot append to", path) : "short append to '" + path.string() + "'";
    // Cut a partial line off again so that the file never ends in half a record.
    if (::ftruncate(fd, before.st_size) != 0) failure += "; " + Failure("cannot cut back", path);
  } else if (::fsync(fd) != 0) {
    failure = Failure("cannot flush", path);
  }
  ::close(fd);
  if (!failure.empty()) return base::Result<bool>::Fail(failure);
  return true;
}

}  // namespace platform
