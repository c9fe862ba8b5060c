// How a web request ended: the kinds of failure a caller tells apart (retry, give up, report).
#pragma once

namespace platform {

enum class WebOutcome {
  InProgress,           // not ended yet
  Success,              // the whole response arrived with a status below 400
  ConnectionError,      // no complete response: refused, reset, timed out, unreadable file
  ProtocolError,        // the whole response arrived with a status of 400 or more
  DataProcessingError,  // the download handler refused the data or failed on it
  Aborted,              // Abort() or Dispose() ended it first
};

const char* WebOutcomeName(WebOutcome outcome);

}  // namespace platform
