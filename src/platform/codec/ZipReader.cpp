/*
 * Lists a zip's entries once when it is opened and extracts them later in separate passes. An
 * ArchiveReader only moves forward, so what is kept is the source, as a path in file_ or as shared
 * bytes in bytes_, and OpenArchive() starts a new reader from it for the listing and for each
 * extraction.
 */
#include "platform/codec/ZipReader.h"

#include <utility>

#include "base/Log.h"

namespace platform {

base::Result<ZipReader> ZipReader::Open(const std::filesystem::path& zipFile) {
  ZipReader reader;
  reader.file_ = zipFile;
  return Listed(std::move(reader));
}

base::Result<ZipReader> ZipReader::Open(base::Bytes zip) {
  ZipReader reader;
  reader.bytes_ = std::make_shared<const base::Bytes>(std::move(zip));
  return Listed(std::move(reader));
}

base::Result<ZipReader> ZipReader::Listed(ZipReader reader) {
  base::Result<ArchiveReader> archive = reader.OpenArchive();
  if (!archive) return base::LoggedFailure<ZipReader>("ZipReader", archive.Error());
  for (;;) {
    base::Result<bool> next = archive.Value().Next();
    // One unreadable header fails the whole opening, so a ZipReader never comes back with a
    // partial list.
    if (!next) return base::LoggedFailure<ZipReader>("ZipReader", next.Error());
    if (!*next) return reader;
    reader.entries_.push_back(archive->Entry());
  }
}

base::Result<ArchiveReader> ZipReader::OpenArchive() const {
  if (file_) return ArchiveReader::Open(*file_, ArchiveReader::Format::Zip);
  // Each public Open() sets either file_ or bytes_, so bytes_ is filled when file_ is not. Passing
  // it as owner lets an extractor from BeginExtract() outlive this ZipReader.
  return ArchiveReader::Open(*bytes_, ArchiveReader::Format::Zip, bytes_);
}

base::Result<ArchiveExtractor> ZipReader::BeginExtract(const std::filesystem::path& targetFolder,
                                                       ExtractEvents events, std::uint64_t byteBudget) const {
  base::Result<ArchiveReader> archive = OpenArchive();
  if (!archive) return base::LoggedFailure<ArchiveExtractor>("ZipReader", archive.Error());
  return ArchiveExtractor(std::move(archive).Value(), targetFolder, std::move(events), byteBudget);
}

base::Result<ExtractSummary> ZipReader::ExtractAll(const std::filesystem::path& targetFolder,
                                                   ExtractEvents events, std::uint64_t byteBudget) const {
  base::Result<ArchiveExtractor> extractor = BeginExtract(targetFolder, std::move(events), byteBudget);
  // BeginExtract() has already logged this failure, so it is passed on without a second log entry.
  if (!extractor) return base::Result<ExtractSummary>::Fail(extractor.Error());
  return extractor.Value().Run();
}

}  // namespace platform
