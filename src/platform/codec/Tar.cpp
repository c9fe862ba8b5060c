/*
 * Writes and reads tars, in memory for a single blob and on disk for a folder tree. Packing goes
 * through TarWriter, whose output is complete only after a successful Close(). Tar::Pack gives it
 * one chunk, while Tar::PackFolder lists the tree first and sends each path through PackEntry().
 * Reading starts from an ArchiveReader: Tar::Unpack copies out the first file entry itself, and
 * Tar::UnpackToFolder hands the reader to an ArchiveExtractor. The helpers only return error text,
 * which the Tar functions log.
 */
#include "platform/codec/Tar.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "platform/PosixFile.h"
#include "platform/codec/ArchiveReader.h"
#include "platform/codec/EntryPath.h"

namespace platform {
namespace {

constexpr std::size_t kCopyBufferSize = 64 * 1024;

struct WriteFree {
  // Freeing also closes a writer that is still open, but the result is dropped here, so a failure
  // at the end is seen only by calling Close() first.
  void operator()(archive* handle) const { archive_write_free(handle); }
};
struct EntryFree {
  void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

// A libarchive tar writer into memory or a file. Pax headers appear only for entries that ustar cannot
// describe (long names), so ordinary tars stay readable by every tool.
class TarWriter {
 public:
  static base::Result<TarWriter> IntoBytes(base::Bytes& out) {
    TarWriter writer("tar data");
    // The library keeps the address of `out` and AppendBlock() appends to it until the writer is
    // closed, so `out` must stay in place and outlive the writer.
    if (archive_write_open2(writer.handle_.get(), &out, nullptr, AppendBlock, nullptr, nullptr) !=
        ARCHIVE_OK) {
      return base::Result<TarWriter>::Fail(writer.LibraryError("cannot start"));
    }
    return writer;
  }

  static base::Result<TarWriter> IntoFile(const std::filesystem::path& file) {
    TarWriter writer("tar file '" + file.string() + "'");
    if (archive_write_open_filename(writer.handle_.get(), file.c_str()) != ARCHIVE_OK) {
      return base::Result<TarWriter>::Fail(writer.LibraryError("cannot create"));
    }
    return writer;
  }

  // The trailing slash is tar's customary mark of a folder, and the size is 0 because no content
  // follows the header.
  base::Result<bool> AddFolder(const std::string& name) { return AddHeader(name + "/", AE_IFDIR, 0755, 0); }

  // Writes a file entry of `size` bytes, pulled from `fill`, which gives the next bytes (empty at the end).
  template <class Fill>
  base::Result<bool> AddFile(const std::string& name, std::uint64_t size, Fill fill) {
    // Tar stores the size ahead of the content, so it has to be known before the first byte is
    // pulled.
    base::Result<bool> header = AddHeader(name, AE_IFREG, 0644, size);
    if (!header) return header;
    std::uint64_t written = 0;
    for (;;) {
      base::Result<base::ByteView> chunk = fill();
      if (!chunk) return base::Result<bool>::Fail(chunk.Error());
      if (chunk->empty()) break;
      if (archive_write_data(handle_.get(), chunk->data(), chunk->size()) < 0) {
        return base::Result<bool>::Fail(LibraryError("cannot write '" + name + "' into"));
      }
      // Counts what `fill` offered, not what the library accepted: libarchive takes no more than
      // the header's size, which would hide a file that has grown.
      written += chunk->size();
    }
    // If the header says 100 bytes and `fill` gives 80, the library would pad the entry with
    // zeros, so the mismatch is made an error.
    if (written != size) return base::Result<bool>::Fail("'" + name + "' changed size while it was packed");
    return true;
  }

  base::Result<bool> Close() {
    // Closing writes the end-of-archive blocks and flushes what is buffered, so a full disk may
    // show up only here.
    if (archive_write_close(handle_.get()) != ARCHIVE_OK)
      return base::Result<bool>::Fail(LibraryError("cannot finish"));
    return true;
  }

 private:
  explicit TarWriter(std::string target) : handle_(archive_write_new()), target_(std::move(target)) {
    if (!handle_) throw std::bad_alloc();
    archive_write_set_format_pax_restricted(handle_.get());
  }

  static la_ssize_t AppendBlock(archive*, void* client, const void* block, size_t size) {
    auto* bytes = static_cast<const std::uint8_t*>(block);
    static_cast<base::Bytes*>(client)->insert(static_cast<base::Bytes*>(client)->end(), bytes, bytes + size);
    // Reporting the full size tells the library that the whole block was taken; a smaller number
    // would make it offer the rest again.
    return static_cast<la_ssize_t>(size);
  }

  base::Result<bool> AddHeader(const std::string& name, unsigned type, int mode, std::uint64_t size) {
    // Only the path, type, permissions and size are set. Times and owners are left out, so they
    // cannot make two packs of the same content differ.
    std::unique_ptr<archive_entry, EntryFree> entry(archive_entry_new());
    if (!entry) throw std::bad_alloc();
    archive_entry_set_pathname_utf8(entry.get(), name.c_str());
    archive_entry_set_filetype(entry.get(), type);
    archive_entry_set_perm(entry.get(), mode);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    // Stricter than ArchiveReader::Next(): a warning also fails the entry.
    if (archive_write_header(handle_.get(), entry.get()) != ARCHIVE_OK) {
      return base::Result<bool>::Fail(LibraryError("cannot add '" + name + "' to"));
    }
    return true;
  }

  std::string LibraryError(std::string_view what) const {
    const char* reason = archive_error_string(handle_.get());
    return std::string(what) + " " + target_ + ": " + (reason != nullptr ? reason : "unknown error");
  }

  std::unique_ptr<archive, WriteFree> handle_;
  std::string target_;
};

// The folder's entries in name order, so that the same folder always gives the same tar.
base::Result<std::vector<std::filesystem::path>> FolderEntries(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> entries;
  // The error-code forms do not throw, so the loop must test `error` itself. By default the
  // iterator does not descend into links to folders; such a link is listed as an entry of its own,
  // which PackEntry() then refuses.
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    entries.push_back(it->path().lexically_relative(folder));
  }
  if (error) {
    return base::Result<std::vector<std::filesystem::path>>::Fail("cannot list the folder '" +
                                                                  folder.string() + "': " + error.message());
  }
  // Paths compare part by part, which puts a folder directly before its contents: "a", "a/b",
  // "a.txt". Comparing plain strings would place "a.txt" between the first two, as '.' sorts
  // before '/'.
  std::sort(entries.begin(), entries.end());
  return entries;
}

base::Result<bool> PackEntry(TarWriter& writer, const std::filesystem::path& folder,
                             const std::filesystem::path& relative, std::vector<std::uint8_t>& buffer) {
  std::filesystem::path path = folder / relative;
  std::string name = relative.generic_string();
  std::error_code error;
  // Does not follow links, so a link to a regular file is seen as a link and refused instead of
  // being packed as its target.
  std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (std::filesystem::is_directory(status)) return writer.AddFolder(name);
  if (!std::filesystem::is_regular_file(status)) {
    return base::Result<bool>::Fail("'" + path.native() +
                                    "' is a link or special file, which are not packed");
  }
  // Taken before the file is read; if the length changes afterwards, the count in AddFile() no
  // longer matches and the entry fails.
  std::uint64_t size = std::filesystem::file_size(path, error);
  if (error)
    return base::Result<bool>::Fail("cannot read the size of '" + path.string() + "': " + error.message());
  base::Result<PosixFile> file = PosixFile::OpenForReading(path);
  if (!file) return base::Result<bool>::Fail(file.Error());
  return writer.AddFile(name, size, [&]() -> base::Result<base::ByteView> {
    base::Result<std::size_t> n = file.Value().Read(buffer);
    if (!n) return base::Result<base::ByteView>::Fail(n.Error());
    // The view points into the shared buffer and holds only until the next call, which is enough
    // because AddFile() writes each chunk before asking for another. A read of 0 bytes gives the
    // empty view that ends the entry.
    return base::ByteView(buffer.data(), *n);
  });
}

}  // namespace

base::Result<base::Bytes> Tar::Pack(base::ByteView data, std::string_view entryName) {
  base::Result<std::string> name = EntryPath::Normalise(entryName);
  // A name such as "./" normalises without error to an empty string, which stands for the folder
  // itself and cannot name a file.
  if (!name || name->empty()) {
    return base::LoggedFailure<base::Bytes>("Tar", "cannot pack under the entry name '" +
                                                       std::string(entryName) +
                                                       "': " + (name ? "it names no file" : name.Error()));
  }
  base::Bytes out;
  base::Result<TarWriter> writer = TarWriter::IntoBytes(out);
  if (!writer) return base::LoggedFailure<base::Bytes>("Tar", "" + writer.Error());
  bool filled = false;
  base::Result<bool> added =
      writer.Value().AddFile(*name, data.size(), [&]() -> base::Result<base::ByteView> {
        // The first call returns all the data and the second an empty view. With empty data the
        // first call already ends the entry, and the count of 0 still matches.
        return std::exchange(filled, true) ? base::ByteView() : data;
      });
  // `out` is returned only after this succeeds, since the closing blocks are part of the tar.
  if (added) added = writer.Value().Close();
  if (!added) return base::LoggedFailure<base::Bytes>("Tar", "" + added.Error());
  return out;
}

base::Result<base::Bytes> Tar::Unpack(base::ByteView tar, std::size_t maxOutput) {
  base::Result<ArchiveReader> reader = ArchiveReader::Open(tar, ArchiveReader::Format::Tar);
  if (!reader) return base::LoggedFailure<base::Bytes>("Tar", "" + reader.Error());
  ArchiveReader& archive = reader.Value();
  for (;;) {
    base::Result<bool> next = archive.Next();
    if (!next) return base::LoggedFailure<base::Bytes>("Tar", "" + next.Error());
    if (!*next)
      return base::LoggedFailure<base::Bytes>("Tar", "" + archive.Source() + " holds no file entry");
    // Links and other special entries are passed over like folders; the search ends at the first
    // entry of kind File.
    if (archive.Entry().kind == ArchiveEntry::Kind::File) break;
  }
  const ArchiveEntry& entry = archive.Entry();
  if (entry.sparse) {
    return base::LoggedFailure<base::Bytes>("Tar", "'{0}' of {1}: sparse entries are refused", entry.name,
                                            archive.Source());
  }
  // Refuses on the stated size before anything is reserved or read. The loop below checks again,
  // because a header may state less than the content holds.
  if (entry.size > maxOutput) {
    return base::LoggedFailure<base::Bytes>("Tar", "'{0}' of {1}: {2}", entry.name, archive.Source(),
                                            PassesLimit(maxOutput));
  }
  base::Bytes content;
  // The stated size is only a hint. Sparse entries being refused, the content is stored whole, so it
  // cannot be longer than the tar itself.
  content.reserve(std::min<std::uint64_t>(entry.size, tar.size()));
  std::vector<std::uint8_t> buffer(kCopyBufferSize);
  for (;;) {
    base::Result<std::size_t> n = archive.Read(buffer);
    if (!n) return base::LoggedFailure<base::Bytes>("Tar", "" + n.Error());
    if (*n == 0) return content;
    // Subtracting avoids an overflow in the sum, and cannot wrap because content never grows past
    // maxOutput. With a limit of 100000 and 65536 bytes held, 34464 more fit, so a read of 40000
    // is refused.
    if (*n > maxOutput - content.size()) {
      return base::LoggedFailure<base::Bytes>("Tar", "'{0}' of {1}: {2}", entry.name, archive.Source(),
                                              PassesLimit(maxOutput));
    }
    content.insert(content.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*n));
  }
}

base::Result<std::size_t> Tar::PackFolder(const std::filesystem::path& folder,
                                          const std::filesystem::path& tarFile) {
  auto fail = [&](const std::string& reason) {
    return base::LoggedFailure<std::size_t>(
        "Tar", "cannot pack '" + folder.string() + "' into '" + tarFile.string() + "': " + reason);
  };
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return fail("it is not a folder");
  // The list is finished before the tar file is created, so a new tar placed inside the folder
  // does not pack itself, and a failed listing leaves no file behind.
  base::Result<std::vector<std::filesystem::path>> entries = FolderEntries(folder);
  if (!entries) return fail(entries.Error());
  base::Result<TarWriter> writer = TarWriter::IntoFile(tarFile);
  if (!writer) return fail(writer.Error());
  auto discard = [&](const std::string& reason) {
    // The writer still has the file open, which POSIX permits when removing it. Passing `error`
    // keeps a failed removal from throwing, so the first reason is still the one reported.
    std::filesystem::remove(tarFile, error);
    return fail(reason);
  };
  std::vector<std::uint8_t> buffer(kCopyBufferSize);
  for (const std::filesystem::path& relative : *entries) {
    base::Result<bool> packed = PackEntry(writer.Value(), folder, relative, buffer);
    if (!packed) return discard(packed.Error());
  }
  base::Result<bool> closed = writer.Value().Close();
  if (!closed) return discard(closed.Error());
  // Folders count as entries too: a folder holding "a" and "a/b" gives 2.
  return entries->size();
}

base::Result<ExtractSummary> Tar::UnpackToFolder(const std::filesystem::path& tarFile,
                                                 const std::filesystem::path& folder,
                                                 std::uint64_t byteBudget) {
  base::Result<ArchiveReader> reader = ArchiveReader::Open(tarFile, ArchiveReader::Format::Tar);
  if (!reader) return base::LoggedFailure<ExtractSummary>("Tar", "" + reader.Error());
  // The extractor takes over the reader, still before its first entry, and runs without event
  // handlers.
  return ArchiveExtractor(std::move(reader).Value(), folder, {}, byteBudget).Run();
}

}  // namespace platform
