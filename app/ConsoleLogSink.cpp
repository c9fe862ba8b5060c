/*
 * Formats each log entry as one console line and counts those of level Error, whose total outlives
 * the printing.
 */
#include "ConsoleLogSink.h"

#include <string>

namespace app {

void ConsoleLogSink::Write(const base::LogEntry& entry) {
  std::string line = "[";
  line += base::LogLevelName(entry.level);
  line += "] ";
  line += entry.Line();
  console_.Line(line);
  if (entry.level == base::LogLevel::Error) ++errors_;
}

}  // namespace app
