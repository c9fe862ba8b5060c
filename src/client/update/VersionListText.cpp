/*
 * Turns version lists and journals from text into a VersionFileMap and back. Parse splits the text
 * into lines and fields and checks each entry before it enters the map; Compose and EntryLine
 * write the same field order that Parse reads. A list is replaced whole through Write, while a
 * journal grows by one line at a time. Failure logs an error and builds the failed result in one
 * step.
 */
#include "client/update/VersionListText.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Utf.h"
#include "client/update/FileTool.h"
#include "platform/AtomicFile.h"

namespace VersionListText {
namespace {

constexpr const char* kDomain = "VersionList";

// A carriage return and line feed pair reads as one line feed.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines = base::SplitAt(text, '\n');
  for (std::string_view& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  return lines;
}

std::optional<std::uint64_t> ParseSize(std::string_view field) {
  std::uint64_t size = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), size);
  // The number has to fill the field: from_chars stops at "k" in "12kb" without an error, and the
  // comparison with the field's end catches that. It takes no sign, so "-1" fails, and
  // 18446744073709551616 overflows.
  if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return size;
}

template <class T>
base::Result<T> Failure(std::string_view source, std::size_t lineNumber, const std::string& what) {
  base::Log::Error(kDomain, "{0}:{1}: {2}", source, lineNumber, what);
  return base::Result<T>::Fail(base::Format("{0}:{1}: {2}", source, lineNumber, what));
}

}  // namespace

base::Result<VersionFileMap> Parse(std::string_view text, std::string_view source) {
  VersionFileMap files;
  if (text.empty()) return files;
  const std::vector<std::string_view> lines = Lines(text);
  files.Reserve(lines.size());
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::size_t lineNumber = index + 1;
    const std::vector<std::string_view> fields = base::SplitAt(lines[index], ';');
    const bool header = fields.size() == 3 && fields[0] == "version";
    // Lines of three fields or fewer are passed over, among them the empty piece after a journal's
    // closing line feed. A line of four fields that starts with "version" is read as a file entry.
    if (!header && fields.size() <= 3) continue;
    const auto size = ParseSize(fields[2]);
    if (!size)
      return Failure<VersionFileMap>(source, lineNumber,
                                     base::Format("the size \"{0}\" is not an unsigned integer", fields[2]));
    UpdateFileInfo entry;
    entry.key = std::string(fields[0]);
    entry.abId = std::string(fields[1]);
    entry.size = *size;
    if (header) {
      entry.isVersionInfo = true;
    } else {
      if (!IsSafeKey(entry.key)) {
        return Failure<VersionFileMap>(source, lineNumber,
                                       base::Format("the key \"{0}\" leaves the data folder", entry.key));
      }
      if (!IsMd5Text(fields[3])) {
        base::Log::Error(kDomain, "{0}:{1}: left out {2}: the md5 \"{3}\" is not 32 lower-case hex digits",
                         source, lineNumber, entry.key, fields[3]);
        continue;
      }
      entry.md5 = std::string(fields[3]);
      // The fifth field is optional: without it, or with a value other than "1", the file counts
      // as not done.
      entry.downloadDone = fields.size() > 4 && fields[4] == "1";
    }
    // Set replaces an earlier entry of the same key, so the last journal line for a file wins.
    files.Set(std::move(entry));
  }
  return files;
}

base::Result<std::string> VersionCode(std::string_view text, std::string_view source) {
  if (text.empty()) return std::string("0");
  // "version;57;0" gives "57"; the first field is not compared with "version".
  const std::vector<std::string_view> fields = base::SplitAt(Lines(text).front(), ';');
  if (fields.size() < 2) return Failure<std::string>(source, 1, "the first line holds no version code");
  return std::string(fields[1]);
}

std::string EntryLine(const UpdateFileInfo& entry) {
  return base::Format("{0};{1};{2};{3};{4}", entry.key, entry.abId, entry.size, entry.md5,
                      entry.downloadDone ? "1" : "0");
}

std::string Compose(const VersionFileMap& files) {
  // The header goes first wherever its entry stands in the map, because VersionCode reads the
  // first line.
  std::string header = "version;0;0";
  std::string body;
  for (const std::shared_ptr<UpdateFileInfo>& entry : files.Entries()) {
    if (entry->isVersionInfo) {
      header = base::Format("{0};{1};{2}", entry->key, entry->abId, entry->size);
    } else {
      // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap for "\n" + line.
      body += '\n';
      body += EntryLine(*entry);
    }
  }
  return header + body;
}

bool Write(const VersionFileMap& files, const std::string& savePath) {
  return FileTool::WriteAllText(savePath, Compose(files), FileTool::UTF8EncodingFalse);
}

bool AppendJournalLine(const std::string& journalPath, const UpdateFileInfo& entry) {
  const std::filesystem::path path(journalPath);
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  // When the folder cannot be created the append is skipped, and the error takes the same path to
  // the log and the false return.
  auto appended = error ? base::Result<bool>::Fail(error.message())
                        : platform::AppendWhole(path, base::ToBytes(EntryLine(entry) + "\n"));
  if (!appended)
    base::Log::Error(kDomain, "cannot journal {0} in {1}: {2}", entry.key, journalPath, appended.Error());
  return appended.Ok();
}

bool IsSafeKey(std::string_view key) {
  // The length 3 keeps the NUL in the set, which would otherwise end the literal. A leading slash
  // makes an empty first segment, so "/a" fails just like "a//b" and "a/../b".
  if (key.empty() || key.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  for (std::string_view segment : base::SplitAt(key, '/')) {
    if (segment.empty() || segment == "." || segment == "..") return false;
  }
  return true;
}

bool IsMd5Text(std::string_view md5) {
  return md5.size() == 32 && md5.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace VersionListText
