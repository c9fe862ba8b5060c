// A file replaced at once or not at all: the bytes go to a temporary file in the target's folder, which
// Commit renames over the target once every byte is on the disk. A writer dropped before Commit removes
// its temporary file, so a failed write (a full disk, a size limit) leaves the previous file as it was.
// Every file the tools and the client write goes through it, except the preference store, which keeps
// its own journal. It does not log: its error texts name the file and the system's reason.
#pragma once

#include <filesystem>
#include <optional>

#include "base/Bytes.h"
#include "base/Result.h"
#include "platform/PosixFile.h"

namespace platform {

// When a committed file's bytes are on the disk: before it takes the target's place, or only with the next
// sync of its file system (SyncFileSystem), for writers of many files that sync once at their end.
enum class Durability { Synced, Deferred };

class AtomicFile {
 public:
  // Refuses a folder or a symbolic link in the target's place (a link is never followed nor replaced).
  // The new file takes the old one's permissions, or 0644.
  static base::Result<AtomicFile> Begin(const std::filesystem::path& target);

  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&&) = delete;
  ~AtomicFile();

  base::Result<bool> Write(base::ByteView bytes);
  // Puts the file in the target's place; after a failure the target is as it was.
  base::Result<bool> Commit(Durability durability = Durability::Synced);

 private:
  AtomicFile(std::filesystem::path target, PosixFile temporary)
      : target_(std::move(target)), temporary_(std::move(temporary)) {}

  std::filesystem::path target_;
  std::optional<PosixFile> temporary_;  // empty once committed
};

// The whole file in one go, through AtomicFile.
base::Result<bool> WriteFileAtomically(const std::filesystem::path& target, base::ByteView bytes,
                                       Durability durability = Durability::Synced);
// Waits until every write to the file system that holds `path` is on the disk.
base::Result<bool> SyncFileSystem(const std::filesystem::path& path);

// Appends the bytes in one write (creating the file, never through a symbolic link); a short or failed
// write is cut off again, so the file keeps its old length and never ends in half a record. It does not
// wait for the disk: a process killed after it returns keeps the record, and the download journal, which
// appends a line per finished file on the main thread, must not stall a frame on every line.
base::Result<bool> AppendWhole(const std::filesystem::path& path, base::ByteView bytes);

}  // namespace platform
