// The process-wide log: three levels, a filter, and pluggable sinks (console for the host, capture for
// tests). Every message names its domain, the type or subsystem that writes it, and reads
// "[level] Domain: text"; an empty domain writes the text alone.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "base/Result.h"

namespace base {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string domain;
  std::string text;

  // "Domain: text", or the text alone when there is no domain.
  std::string Line() const;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[level] Domain: text" lines to standard output (info, warning) and standard error (error).
class ConsoleLogSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
};

// Keeps every entry in memory so tests can assert on what was logged. Fragments are looked for in the
// whole line, domain included.
class CaptureLogSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
  std::vector<LogEntry> Entries() const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

// Safe to call from any thread; sinks are called under one lock, in order. With arguments, the text is
// a composite format ("cannot open {0}: {1}"); without, it is written as it stands, braces included.
class Log {
 public:
  enum class Filter { All, ErrorsOnly };
  // Told of every entry that passes the filter, after the sinks, outside the log's lock and on the thread
  // that wrote it, so a listener may log itself. It must not throw.
  using Listener = std::function<void(const LogEntry&)>;

  template <class... Args>
  static void Info(std::string_view domain, std::string_view text, const Args&... args) {
    Write(LogLevel::Info, domain, Compose(text, args...));
  }
  template <class... Args>
  static void Warning(std::string_view domain, std::string_view text, const Args&... args) {
    Write(LogLevel::Warning, domain, Compose(text, args...));
  }
  template <class... Args>
  static void Error(std::string_view domain, std::string_view text, const Args&... args) {
    Write(LogLevel::Error, domain, Compose(text, args...));
  }
  static void Write(LogLevel level, std::string_view domain, std::string_view text);

  static void SetFilter(Filter filter);
  static Filter GetFilter();

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void RemoveAllSinks();
  // Listeners stay for the rest of the process.
  static void AddListener(Listener listener);

  // The text of a message: the format applied to the arguments, or the text as it stands without any.
  template <class... Args>
  static std::string Compose(std::string_view text, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
      return std::string(text);
    } else {
      return Format(text, args...);
    }
  }
};

// Logs the error and hands it back as a failed result; the result's error text is the whole line,
// "Domain: text", so that callers passing it on keep its context.
template <class T, class... Args>
Result<T> LoggedFailure(std::string_view domain, std::string_view text, const Args&... args) {
  const LogEntry entry{LogLevel::Error, std::string(domain), Log::Compose(text, args...)};
  Log::Write(entry.level, entry.domain, entry.text);
  return Result<T>::Fail(entry.Line());
}

// The text of a caught exception: what() of a standard one, "unknown exception" for anything else.
std::string ExceptionText(const std::exception_ptr& error);

// Runs `call` and logs "<what> failed: <reason>" as an error of `domain` for anything it throws, so that
// no exception of a callback leaves the frame loop. `what` is a text, or a function that makes it, called
// only on failure. Says whether `call` returned normally.
template <class Call, class What>
bool CallLogged(std::string_view domain, Call&& call, What&& what) {
  try {
    call();
    return true;
  } catch (...) {
    std::string context;
    if constexpr (std::is_invocable_v<What>) {
      context = what();
    } else {
      context = what;
    }
    Log::Error(domain, context + " failed: " + ExceptionText(std::current_exception()));
    return false;
  }
}

}  // namespace base
