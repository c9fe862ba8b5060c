// An owned POSIX file descriptor with the few blocking calls the file services need. It does not log: its
// error texts name the path and the system's reason, and callers add what they were doing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "base/Bytes.h"
#include "base/Result.h"

namespace platform {

class PosixFile {
 public:
  static base::Result<PosixFile> OpenForReading(const std::filesystem::path& path);
  // Creates or truncates the file, but never follows a symbolic link in the last path component, so a
  // link planted where a file is expected cannot redirect the write.
  static base::Result<PosixFile> CreateForWriting(const std::filesystem::path& path);

  PosixFile(PosixFile&& other) noexcept;
  PosixFile& operator=(PosixFile&& other) noexcept;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;
  ~PosixFile();

  // Hints the kernel to read ahead aggressively; for files that are read once from start to end.
  void AdviseSequential();
  // Reads what is available up to the buffer's size; 0 at the end of the file.
  base::Result<std::size_t> Read(std::span<std::uint8_t> buffer);
  base::Result<bool> WriteAll(base::ByteView bytes);
  // Reports errors that a delayed write surfaces only on close.
  base::Result<bool> Close();

 private:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  std::string Failure(std::string_view what) const;

  int fd_ = -1;
  std::string path_;
};

}  // namespace platform
