#include "platform/codec/ZipReader.h"

#include <utility>

#include "platform/LoggedFailure.h"

namespace platform {

Result<ZipReader> ZipReader::Open(const std::filesystem::path& zipFile) {
  ZipReader reader;
  reader.file_ = zipFile;
  return Listed(std::move(reader));
}

Result<ZipReader> ZipReader::Open(Bytes zip) {
  ZipReader reader;
  reader.bytes_ = std::make_shared<const Bytes>(std::move(zip));
  return Listed(std::move(reader));
}

Result<ZipReader> ZipReader::Listed(ZipReader reader) {
  Result<ArchiveReader> archive = reader.OpenArchive();
  if (!archive) return LoggedFailure<ZipReader>(archive.Error());
  for (;;) {
    Result<bool> next = archive.Value().Next();
    if (!next) return LoggedFailure<ZipReader>(next.Error());
    if (!*next) return reader;
    reader.entries_.push_back(archive->Entry());
  }
}

Result<ArchiveReader> ZipReader::OpenArchive() const {
  if (file_) return ArchiveReader::Open(*file_, ArchiveReader::Format::Zip);
  return ArchiveReader::Open(*bytes_, ArchiveReader::Format::Zip, bytes_);
}

Result<ArchiveExtractor> ZipReader::BeginExtract(const std::filesystem::path& targetFolder,
                                                 ExtractEvents events) const {
  Result<ArchiveReader> archive = OpenArchive();
  if (!archive) return LoggedFailure<ArchiveExtractor>(archive.Error());
  return ArchiveExtractor(std::move(archive).Value(), targetFolder, std::move(events));
}

Result<ExtractSummary> ZipReader::ExtractAll(const std::filesystem::path& targetFolder,
                                             ExtractEvents events) const {
  Result<ArchiveExtractor> extractor = BeginExtract(targetFolder, std::move(events));
  if (!extractor) return Result<ExtractSummary>::Fail(extractor.Error());
  return extractor.Value().Run();
}

}  // namespace platform
