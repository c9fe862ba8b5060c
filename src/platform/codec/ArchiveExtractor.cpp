/*
 * Pulls entries from an archive reader and writes them below a target folder, one per Step, until
 * the state leaves Running. ExtractEntry checks an entry, has MakeFolders prepare its folders and
 * WriteFile copy its content. summary_ counts what was completed and, with byteBudget_, limits
 * what may still be written. An entry's error comes back as a result to Step, where Fail turns it
 * into the final state, the log line and the event.
 */
#include "platform/codec/ArchiveExtractor.h"

#include <system_error>
#include <utility>

#include "base/Log.h"
#include "platform/PosixFile.h"
#include "platform/codec/EntryPath.h"

namespace platform {
namespace {

constexpr std::size_t kCopyBufferSize = 64 * 1024;

// Returns null for kinds that may be extracted.
const char* RefusedKind(ArchiveEntry::Kind kind) {
  switch (kind) {
    case ArchiveEntry::Kind::Link:
      return "links are refused";
    case ArchiveEntry::Kind::Other:
      return "special files are refused";
    default:
      return nullptr;
  }
}

}  // namespace

ArchiveExtractor::ArchiveExtractor(ArchiveReader reader, std::filesystem::path targetFolder,
                                   ExtractEvents events, std::uint64_t byteBudget)
    : reader_(std::move(reader)),
      target_(std::move(targetFolder)),
      events_(std::move(events)),
      byteBudget_(byteBudget) {}

ArchiveExtractor::State ArchiveExtractor::Step() {
  // An ended pass stays ended: further calls return the same state and raise no event again.
  if (state_ != State::Running) return state_;
  // Looked at only between entries, so an entry under way is completed first. A stop requested
  // during the last entry still ends as Stopped, because the end of the archive has not been
  // noticed yet.
  if (stopRequested_) {
    base::Log::Info("ArchiveExtractor",
                    "Stopped extracting " + reader_.Source() + " into '" + target_.string() + "'");
    return state_ = State::Stopped;
  }
  base::Result<bool> next = reader_.Next();
  // No entry can be blamed here, so the name is empty.
  if (!next) return Fail("", next.Error());
  if (!*next) {
    base::Log::Info("ArchiveExtractor", "Extracted " + std::to_string(summary_.files) + " files and " +
                                            std::to_string(summary_.directories) + " folders from " +
                                            reader_.Source() + " into '" + target_.string() + "'");
    // Set before the handler runs, so a handler that asks for the state sees Finished.
    state_ = State::Finished;
    if (events_.allFinished) events_.allFinished(summary_);
    return state_;
  }
  const ArchiveEntry& entry = reader_.Entry();
  base::Result<bool> extracted = ExtractEntry(entry);
  if (!extracted) return Fail(entry.name, extracted.Error());
  return state_;
}

// Can also complete a pass that was begun with single steps; the summary then covers the whole
// pass.
base::Result<ExtractSummary> ArchiveExtractor::Run() {
  while (Step() == State::Running) {
  }
  if (state_ == State::Finished) return summary_;
  if (state_ == State::Stopped) return base::Result<ExtractSummary>::Fail("the extraction was stopped");
  return base::Result<ExtractSummary>::Fail(error_);
}

base::Result<bool> ArchiveExtractor::ExtractEntry(const ArchiveEntry& entry) {
  base::Result<std::string> relative = EntryPath::Normalise(entry.name);
  if (!relative) return base::Result<bool>::Fail(relative.Error());
  if (const char* refused = RefusedKind(entry.kind)) return base::Result<bool>::Fail(refused);
  if (entry.sparse) return base::Result<bool>::Fail("sparse entries are refused");
  // Subtracting cannot wrap because summary_.bytes never exceeds the budget, whereas adding a huge
  // declared size could. With a budget of 100 and 70 written, an entry of 40 is refused since only
  // 30 remain.
  if (entry.size > byteBudget_ - summary_.bytes) return base::Result<bool>::Fail(OverBudget());
  bool isFolder = entry.kind == ArchiveEntry::Kind::Directory;
  // An empty relative path means the target folder, which is fine for a folder entry but leaves a
  // file without a name.
  if (!isFolder && relative->empty())
    return base::Result<bool>::Fail("a file entry names the target folder itself");

  std::filesystem::path path(*relative);
  // A folder entry creates its own path, a file entry only its parents. This comes before
  // entryStarted, so an entry refused here raises only the failure.
  base::Result<bool> folders = MakeFolders(isFolder ? path : path.parent_path());
  if (!folders) return folders;
  if (events_.entryStarted) events_.entryStarted(entry);
  if (isFolder) {
    ++summary_.directories;
  } else {
    base::Result<bool> written = WriteFile(entry, target_ / path);
    if (!written) return written;
    ++summary_.files;
  }
  if (events_.entryFinished) events_.entryFinished(entry);
  return true;
}

base::Result<bool> ArchiveExtractor::MakeFolders(const std::filesystem::path& relative) {
  std::error_code error;
  std::filesystem::create_directories(target_, error);
  if (error) return base::Result<bool>::Fail("cannot create the target folder: " + error.message());
  std::filesystem::path current = target_;
  // Goes down one part at a time, because creating the whole path at once would follow a link in
  // the middle of it.
  for (const std::filesystem::path& part : relative) {
    current /= part;
    // symlink_status reports the link itself. A missing part matches none of the checks below and
    // is created.
    std::filesystem::file_status status = std::filesystem::symlink_status(current, error);
    if (std::filesystem::is_symlink(status)) {
      return base::Result<bool>::Fail("the path passes through the link '" + current.string() + "'");
    }
    if (std::filesystem::is_directory(status)) continue;
    if (std::filesystem::exists(status)) {
      return base::Result<bool>::Fail("'" + current.native() + "' is in the way and is not a folder");
    }
    // create_directory also returns false when the folder already exists, so only false together
    // with an error counts as failure.
    if (!std::filesystem::create_directory(current, error) && error) {
      return base::Result<bool>::Fail("cannot create the folder '" + current.string() +
                                      "': " + error.message());
    }
  }
  return true;
}

base::Result<bool> ArchiveExtractor::WriteFile(const ArchiveEntry& entry, const std::filesystem::path& path) {
  base::Result<PosixFile> file = PosixFile::CreateForWriting(path);
  if (!file) return base::Result<bool>::Fail(file.Error());
  // A file that is not complete is worse than none: a later run would take it for extracted content.
  auto discard = [&](const std::string& reason) {
    std::error_code ignored;
    // A failed removal is ignored so that the caller gets the reason that stopped the copy.
    std::filesystem::remove(path, ignored);
    return base::Result<bool>::Fail(reason);
  };
  // The buffer is a member so that later files reuse its memory.
  buffer_.resize(kCopyBufferSize);
  std::uint64_t written = 0;
  for (;;) {
    base::Result<std::size_t> n = reader_.Read(buffer_);
    if (!n) return discard(n.Error());
    if (*n == 0) break;
    // Counts the bytes that really arrive, as the earlier check knew only the declared size. With
    // a budget of 100, 70 from earlier files and 20 from this one, a block of 16 is over the 10
    // left and is discarded before it is written.
    if (*n > byteBudget_ - summary_.bytes - written) return discard(OverBudget());
    base::Result<bool> ok = file.Value().WriteAll(base::ByteView(buffer_.data(), *n));
    if (!ok) return discard(ok.Error());
    written += *n;
    if (events_.progress) events_.progress(entry, written);
  }
  // Closed explicitly, because the destructor would swallow an error that shows up only on close.
  base::Result<bool> closed = file.Value().Close();
  if (!closed) return discard(closed.Error());
  // Added only once the file is complete, so discarded content is not in the summary.
  summary_.bytes += written;
  return true;
}

std::string ArchiveExtractor::OverBudget() const {
  return "refused: the pass would write more than its budget of " + std::to_string(byteBudget_) + " bytes";
}

ArchiveExtractor::State ArchiveExtractor::Fail(const std::string& entryName, const std::string& reason) {
  std::string where = entryName.empty() ? std::string() : "entry '" + entryName + "': ";
  error_ = "Cannot extract " + reader_.Source() + " into '" + target_.string() + "': " + where + reason;
  base::Log::Error("ArchiveExtractor", error_);
  // State and error_ are both set before the handler runs, so it can read them from the extractor.
  state_ = State::Failed;
  if (events_.failed) events_.failed(entryName, error_);
  return state_;
}

}  // namespace platform
