// The log as the host prints it: "[level] Domain: text" lines on the console, counting the errors.
#pragma once

#include <atomic>
#include <cstddef>

#include "Console.h"
#include "base/Log.h"

namespace app {

class ConsoleLogSink : public base::LogSink {
 public:
  explicit ConsoleLogSink(Console& console) : console_(console) {}
  void Write(const base::LogEntry& entry) override;
  std::size_t Errors() const { return errors_; }

 private:
  Console& console_;
  std::atomic<std::size_t> errors_{0};
};

}  // namespace app
