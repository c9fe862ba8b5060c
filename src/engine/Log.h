// The engine's log: three levels, a filter, and pluggable sinks (console for the host, capture for tests).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[level] text" lines to standard output (info, warning) and standard error (error).
class ConsoleLogSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override;
};

// Keeps every entry in memory so tests can assert on what was logged.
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

// Process-wide log. Safe to call from any thread; sinks are called under one lock, in order.
class Log {
 public:
  enum class Filter { All, ErrorsOnly };

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void SetFilter(Filter filter);
  static Filter GetFilter();

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void RemoveAllSinks();
};

// The text of a caught exception: what() of a standard one, "unknown exception" for anything else.
std::string ExceptionText(const std::exception_ptr& error);

// Runs `call` and logs "<what> failed: <reason>" as an error for anything it throws, so that no
// exception of a callback leaves the frame loop. `what` is a text, or a function that makes it, called
// only on failure. Says whether `call` returned normally.
template <class Call, class What>
bool CallLogged(Call&& call, What&& what) {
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
    Log::Error(context + " failed: " + ExceptionText(std::current_exception()));
    return false;
  }
}

}  // namespace engine
