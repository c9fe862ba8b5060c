/*
 * Runs an extraction from a repeating timer. ExtractZip opens the archive and starts the timer,
 * Tick advances the extractor by one step, and the extractor's callbacks are passed on to the
 * shared event set. Stop and a failure handler that returns false only clear a flag, which Tick
 * acts on; Close releases the timer, the extractor and the archive.
 */
#include "client/update/FastZipEngine.h"

#include <limits>

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/update/FastZipEventsEngine.h"
#include "engine/World.h"

namespace {

constexpr const char* kDomain = "FastZipEngine";
// One entry per frame: the timer fires at most once per frame, for as long as a day of frames lasts.
constexpr float kTickInterval = 0.001f;
// At 0.001 s each these come to 86,400 s, one day; frames longer than that stretch it further.
constexpr int kTickRepetitions = 86'400'000;

}  // namespace

FastZipEngine::FastZipEngine(std::shared_ptr<FastZipEventsEngine> events) : events_(std::move(events)) {}

FastZipEngine::~FastZipEngine() {
  Close();
}

void FastZipEngine::ExtractZip(const std::string& zipFileName, const std::string& targetDirectory,
                               const std::string& fileFilter) {
  // A new call drops an extraction still under way, without its completion event.
  Close();
  if (!fileFilter.empty()) {
    Failed(zipFileName, "file filters are not supported: every entry is extracted");
    return;
  }
  base::Result<platform::ZipReader> archive = platform::ZipReader::Open(zipFileName);
  if (!archive) {
    Failed(zipFileName, archive.Error());
    return;
  }
  archive_.emplace(std::move(archive).Value());
  base::Result<platform::ArchiveExtractor> extractor =
      archive_->BeginExtract(targetDirectory, ForwardedEvents());
  if (!extractor) {
    Failed(zipFileName, extractor.Error());
    Close();
    return;
  }
  extractor_.emplace(std::move(extractor).Value());
  continueRunning_ = true;
  // Minus infinity makes the first progress report pass the interval test whatever the clock says.
  lastProgressTime_ = -std::numeric_limits<double>::infinity();
  handle_ = Util::DelayCallback(
      kTickInterval, [this] { Tick(); }, kTickRepetitions);
}

std::int64_t FastZipEngine::TotalFiles() const {
  return archive_ ? static_cast<std::int64_t>(archive_->Entries().size()) : 0;
}

void FastZipEngine::Tick() {
  if (!continueRunning_ || !extractor_) {
    base::Log::Info(kDomain, "the extraction was stopped");
    Close();
    return;
  }
  const platform::ArchiveExtractor::State state = extractor_->Step();
  if (state == platform::ArchiveExtractor::State::Running) return;
  // The flag is read again because a handler called during the step may have ended the run; the
  // completion event is then left out.
  const bool finished = state == platform::ArchiveExtractor::State::Finished && continueRunning_;
  if (finished) base::Log::Info(kDomain, "every entry is extracted");
  // Closing comes before the event, so a handler that starts another extraction on this object
  // does not have it closed again on return.
  Close();
  // The handler may drop this extractor: the event set stays alive through the call.
  const std::shared_ptr<FastZipEventsEngine> events = events_;
  if (finished) events->OnAllFilesUncompressed();
}

void FastZipEngine::Close() {
  if (!handle_.IsNull()) {
    // The extractor can be destroyed when there is no world any more; then there is no timer
    // service to ask.
    if (engine::World* world = engine::World::CurrentOrNull()) world->Timers().Cancel(handle_);
    handle_ = {};
  }
  extractor_.reset();
  archive_.reset();
  continueRunning_ = false;
}

void FastZipEngine::Failed(const std::string& name, const std::string& error) {
  // The entry started last decides whether the folder or the file handler hears of the failure.
  const FastZipEventsEngine::FailureHandler& handler =
      currentIsDirectory_ ? events_->DirectoryFailure : events_->FileFailure;
  // Without a handler a failure is logged and ends the run; with one, its answer decides.
  if (!handler) {
    base::Log::Error(kDomain, "{0}: {1}", name, error);
    continueRunning_ = false;
    return;
  }
  if (!handler(name, error)) continueRunning_ = false;
}

platform::ExtractEvents FastZipEngine::ForwardedEvents() {
  platform::ExtractEvents forwarded;
  forwarded.entryStarted = [this](const platform::ArchiveEntry& entry) {
    currentIsDirectory_ = entry.kind == platform::ArchiveEntry::Kind::Directory;
    const FastZipEventsEngine::NameHandler& handler =
        currentIsDirectory_ ? events_->ProcessDirectory : events_->ProcessFile;
    if (handler) handler(entry.name);
  };
  forwarded.progress = [this](const platform::ArchiveEntry& entry, std::uint64_t written) {
    // An empty entry reports no progress, which also keeps the division below from dividing by
    // zero.
    if (!events_->Progress || entry.size == 0) return;
    const double now = engine::World::Current().GetTime().realtimeSinceStartup;
    // The interval runs across entries: with 3 seconds, a report at 10.0 holds back the next until
    // 13.0, even for another file. The percentage is per entry, so 512 of 2048 bytes gives 25.
    if (now - lastProgressTime_ < events_->ProgressInterval) return;
    lastProgressTime_ = now;
    events_->Progress(
        static_cast<float>(100.0 * static_cast<double>(written) / static_cast<double>(entry.size)),
        entry.name);
  };
  forwarded.entryFinished = [this](const platform::ArchiveEntry& entry) {
    if (entry.kind != platform::ArchiveEntry::Kind::Directory && events_->CompletedFile)
      events_->CompletedFile(entry.name);
  };
  forwarded.failed = [this](const std::string& name, const std::string& error) { Failed(name, error); };
  return forwarded;
}
