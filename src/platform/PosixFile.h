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
  // A regular file's whole content; a folder or another kind of file is refused by name.
  static base::Result<base::Bytes> ReadWhole(const std::filesystem::path& path);
  // A new file of a unique name beside `target` (same folder, so it can be renamed over it), with the
  // permission bits `mode`.
  static base::Result<PosixFile> CreateBeside(const std::filesystem::path& target, unsigned mode);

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
  // Waits until the written bytes are on the disk.
  base::Result<bool> Sync();
  // Reports errors that a delayed write surfaces only on close.
  base::Result<bool> Close();

  const std::string& Path() const { return path_; }

 private:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  std::string Failure(std::string_view what) const;

  int fd_ = -1;
  std::string path_;
};

}  // namespace platform
