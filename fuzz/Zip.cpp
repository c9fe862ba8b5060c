// Zip: the listing and the content of every entry of a hostile archive, read as extraction reads them
// (the bytes go nowhere; the harness's output cap ends the reading).
#include <vector>

#include "FuzzInput.h"
#include "platform/codec/ArchiveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  base::Result<platform::ArchiveReader> archive =
      platform::ArchiveReader::Open(fuzz::View(data, size), platform::ArchiveReader::Format::Zip);
  if (!archive) return 0;
  std::vector<std::uint8_t> buffer(64 * 1024);
  std::size_t total = 0;
  for (;;) {
    const base::Result<bool> next = archive.Value().Next();
    if (!next || !*next) return 0;
    for (;;) {
      const base::Result<std::size_t> n = archive.Value().Read(buffer);
      if (!n || *n == 0) break;
      total += *n;
      if (total > fuzz::kOutputCap) return 0;
    }
  }
}
