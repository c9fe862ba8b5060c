// The one error logged since the sink was last cleared, for tables that compare each case's message.
#pragma once

#include <string>
#include <vector>

#include "base/Log.h"

namespace keel::test {

// That error's text ("" when none was logged, "several" when more than one was); the sink is cleared.
inline std::string TakeOnlyError(base::CaptureLogSink& log) {
  std::vector<std::string> errors;
  for (const base::LogEntry& entry : log.Entries()) {
    if (entry.level == base::LogLevel::Error) errors.push_back(entry.text);
  }
  log.Clear();
  if (errors.size() == 1) return errors.front();
  return errors.empty() ? "" : "several";
}

}  // namespace keel::test
