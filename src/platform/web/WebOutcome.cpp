/*
 * Gives each outcome a fixed lower-case name that fits into the middle of a log sentence.
 */
#include "platform/web/WebOutcome.h"

namespace platform {

const char* WebOutcomeName(WebOutcome outcome) {
  switch (outcome) {
    case WebOutcome::InProgress:
      return "in progress";
    case WebOutcome::Success:
      return "success";
    case WebOutcome::ConnectionError:
      return "connection error";
    case WebOutcome::ProtocolError:
      return "protocol error";
    case WebOutcome::DataProcessingError:
      return "data-processing error";
    case WebOutcome::Aborted:
      return "aborted";
  }
  // Only a value that is no enumerator gets here.
  return "unknown";
}

}  // namespace platform
