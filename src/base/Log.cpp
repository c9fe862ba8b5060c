/*
 * Delivers log entries to sinks and listeners held in one process-wide state. Log::Write drops
 * what the filter excludes, builds a single entry, passes it to the sinks under their lock, and
 * then calls the listeners from a copy of their list with no lock held. Errors pass either filter
 * setting. The two lists have separate mutexes, and Write does not hold both at once.
 */
#include "base/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace base {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<ConsoleLogSink>()};
  std::atomic<Log::Filter> filter{Log::Filter::All};
  // Apart from the sinks' lock: listeners run outside it, from a copy of the list.
  std::mutex listenersMutex;
  std::vector<std::shared_ptr<const Log::Listener>> listeners;
  // Lets Write skip the listeners' lock and the copy of their list while nobody listens. It is set
  // after the first listener is stored and is not cleared again.
  std::atomic<bool> anyListener{false};
};

// Never destroyed: destructors of other statics (event tables, singletons, script references) may log
// while the process ends, and the order in which statics go is not ours to choose.
LogState& State() {
  static LogState* const state = new LogState;
  return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

std::string LogEntry::Line() const {
  if (domain.empty()) return text;
  std::string line;
  line.reserve(domain.size() + 2 + text.size());
  line.append(domain).append(": ").append(text);
  return line;
}

// The pointer must hold an exception, since rethrowing a null one is undefined behaviour. Throwing
// it again is how its type is found out.
std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

void ConsoleLogSink::Write(const LogEntry& entry) {
  std::FILE* out = entry.level == LogLevel::Error ? stderr : stdout;
  std::fprintf(out, "[%s] %s\n", LogLevelName(entry.level), entry.Line().c_str());
  std::fflush(out);
}

void CaptureLogSink::Write(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

std::vector<LogEntry> CaptureLogSink::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.Line().find(fragment) != std::string::npos;
  });
}

size_t CaptureLogSink::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; });
}

void CaptureLogSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Log::Write(LogLevel level, std::string_view domain, std::string_view text) {
  LogState& state = State();
  if (level != LogLevel::Error && state.filter.load() == Filter::ErrorsOnly) return;
  const LogEntry entry{level, std::string(domain), std::string(text)};
  {
    // The lock is held while the sinks run, and std::mutex is not recursive, so a sink's Write
    // must neither log nor add or remove sinks.
    std::lock_guard lock(state.mutex);
    for (const auto& sink : state.sinks) sink->Write(entry);
  }
  if (!state.anyListener.load(std::memory_order_acquire)) return;
  std::vector<std::shared_ptr<const Listener>> listeners;
  {
    std::lock_guard lock(state.listenersMutex);
    // A listener may add another one while it runs: the loop below walks the copy, so the newcomer
    // first hears of a later entry.
    listeners = state.listeners;
  }
  for (const auto& listener : listeners) (*listener)(entry);
}

void Log::SetFilter(Filter filter) {
  State().filter.store(filter);
}
Log::Filter Log::GetFilter() {
  return State().filter.load();
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Removes each occurrence of a sink that was added more than once, and does nothing for one that
  // is not in the list.
  std::erase(state.sinks, sink);
}

void Log::AddListener(Listener listener) {
  // Calling an empty std::function throws std::bad_function_call, which would then come out of
  // each later Write.
  if (!listener) return;
  LogState& state = State();
  std::lock_guard lock(state.listenersMutex);
  state.listeners.push_back(std::make_shared<const Listener>(std::move(listener)));
  state.anyListener.store(true, std::memory_order_release);
}

void Log::RemoveAllSinks() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.clear();
}

}  // namespace base
