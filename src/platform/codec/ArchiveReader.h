// One pass over an archive through libarchive, from a file or from bytes, restricted to a single format so
// that nothing else is ever taken for it. It does not log: its error texts say what failed and where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "base/Bytes.h"
#include "base/Result.h"

struct archive;

namespace platform {

struct ArchiveEntry {
  enum class Kind { File, Directory, Link, Other };

  std::string name;  // as stored in the archive, UTF-8
  std::uint64_t size = 0;
  Kind kind = Kind::File;
  bool sparse =
      false;  // a tar entry stored as a map of data runs: its content may be far longer than the tar
};

class ArchiveReader {
 public:
  enum class Format { Zip, Tar };

  static base::Result<ArchiveReader> Open(const std::filesystem::path& file, Format format);
  // Reads `bytes` in place; `owner`, when given, holds them and is kept alive as long as the reader.
  static base::Result<ArchiveReader> Open(base::ByteView bytes, Format format,
                                          std::shared_ptr<const base::Bytes> owner = nullptr);

  // Moves to the next entry: true when Entry() holds it, false after the last one.
  base::Result<bool> Next();
  const ArchiveEntry& Entry() const { return entry_; }
  // Reads the current entry's content: the number of bytes read, 0 at its end. Damaged content (a failed
  // checksum included) is an error.
  base::Result<std::size_t> Read(std::span<std::uint8_t> buffer);
  // Names the archive in messages, for instance "zip file '/data/game.zip'".
  const std::string& Source() const { return source_; }

 private:
  struct Free {
    void operator()(archive* handle) const;
  };

  ArchiveReader(Format format, std::string source);
  std::string LibraryError(std::string_view what) const;

  std::unique_ptr<archive, Free> handle_;
  std::shared_ptr<const base::Bytes> owner_;
  std::string source_;
  ArchiveEntry entry_;
  std::uint64_t index_ = 0;
};

}  // namespace platform
