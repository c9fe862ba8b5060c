/*
 * Walks a zip or tar archive from front to back over one libarchive read handle. An Open() call
 * enables a single format, attaches a file or a byte buffer, and returns a reader that stands
 * before the first entry. Next() copies each header into entry_, and Read() then delivers the
 * content of the entry that Next() reached last, so Next() has to succeed before the first Read().
 * Failures come back as text made from the handle's last error and source_.
 */
#include "platform/codec/ArchiveReader.h"

#include <archive.h>
#include <archive_entry.h>

#include <new>
#include <utility>

namespace platform {
namespace {

constexpr std::size_t kFileBlockSize = 64 * 1024;

const char* FormatName(ArchiveReader::Format format) {
  return format == ArchiveReader::Format::Zip ? "zip" : "tar";
}

ArchiveEntry::Kind KindOf(archive_entry* entry) {
  // Tested before the file type because a tar hard link can carry the type of a regular file, and
  // the switch alone would then report it as File.
  if (archive_entry_hardlink(entry) != nullptr) return ArchiveEntry::Kind::Link;
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
      return ArchiveEntry::Kind::File;
    case AE_IFDIR:
      return ArchiveEntry::Kind::Directory;
    case AE_IFLNK:
      return ArchiveEntry::Kind::Link;
    default:
      return ArchiveEntry::Kind::Other;
  }
}

}  // namespace

void ArchiveReader::Free::operator()(archive* handle) const {
  archive_read_free(handle);
}

ArchiveReader::ArchiveReader(Format format, std::string source)
    : handle_(archive_read_new()), source_(std::move(source)) {
  if (!handle_) throw std::bad_alloc();
  // The seekable zip reader trusts the central directory, which is what zip tools list and extract.
  format == Format::Zip ? archive_read_support_format_zip_seekable(handle_.get())
                        : archive_read_support_format_tar(handle_.get());
}

base::Result<ArchiveReader> ArchiveReader::Open(const std::filesystem::path& file, Format format) {
  ArchiveReader reader(format, std::string(FormatName(format)) + " file '" + file.string() + "'");
  if (archive_read_open_filename(reader.handle_.get(), file.c_str(), kFileBlockSize) != ARCHIVE_OK) {
    return base::Result<ArchiveReader>::Fail(reader.LibraryError("cannot open"));
  }
  return reader;
}

base::Result<ArchiveReader> ArchiveReader::Open(base::ByteView bytes, Format format,
                                                std::shared_ptr<const base::Bytes> owner) {
  ArchiveReader reader(
      format, std::string(FormatName(format)) + " data of " + std::to_string(bytes.size()) + " bytes");
  // libarchive reads the buffer without copying it. With a null owner the caller must therefore
  // keep the bytes alive for as long as the reader is used.
  reader.owner_ = std::move(owner);
  if (archive_read_open_memory(reader.handle_.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
    return base::Result<ArchiveReader>::Fail(reader.LibraryError("cannot open"));
  }
  return reader;
}

base::Result<bool> ArchiveReader::Next() {
  archive_entry* entry = nullptr;
  // The entry belongs to the handle and is reused by the next header call, which is why its fields
  // are copied into entry_ below.
  int rc = archive_read_next_header(handle_.get(), &entry);
  if (rc == ARCHIVE_EOF) return false;
  // A warning still delivers a usable header (for instance a name that the locale cannot show).
  if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) {
    // index_ counts the headers delivered so far, so a failure after two good entries is reported
    // as entry 3.
    return base::Result<bool>::Fail(LibraryError("cannot read entry " + std::to_string(index_ + 1) + " of"));
  }
  ++index_;
  const char* name = archive_entry_pathname_utf8(entry);
  if (name == nullptr) name = archive_entry_pathname(entry);
  if (name == nullptr) {
    return base::Result<bool>::Fail("entry " + std::to_string(index_) + " of " + source_ +
                                    " has no readable name");
  }
  entry_.name = name;
  entry_.kind = KindOf(entry);
  entry_.sparse = archive_entry_sparse_count(entry) > 0;
  // A missing or negative size becomes 0, since casting -1 would give an enormous number. A size
  // of 0 can thus also mean unknown, and only Read() tells the real length.
  entry_.size = archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0
                    ? static_cast<std::uint64_t>(archive_entry_size(entry))
                    : 0;
  return true;
}

base::Result<std::size_t> ArchiveReader::Read(std::span<std::uint8_t> buffer) {
  la_ssize_t n = archive_read_data(handle_.get(), buffer.data(), buffer.size());
  // Every negative code is a failure here, warnings included, whereas Next() lets a warning pass.
  if (n < 0) return base::Result<std::size_t>::Fail(LibraryError("cannot read '" + entry_.name + "' in"));
  return static_cast<std::size_t>(n);
}

std::string ArchiveReader::LibraryError(std::string_view what) const {
  const char* reason = archive_error_string(handle_.get());
  return std::string(what) + " " + source_ + ": " + (reason != nullptr ? reason : "unknown error");
}

}  // namespace platform
