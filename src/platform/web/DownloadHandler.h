// Takes a web request's body as it arrives, so that a download goes to a file instead of memory.
// The web request service calls it on the main thread while it pumps, never from another thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/Bytes.h"
#include "platform/web/WebOutcome.h"

namespace platform {

class DownloadHandler {
 public:
  // Body bytes come in pieces of this size; a piece is shorter only where the bytes of a frame or the
  // body end, so a handler that writes a file makes one write per piece.
  static constexpr std::size_t kPieceBytes = 512 * 1024;

  virtual ~DownloadHandler() = default;

  // Once, when the head of the final response has arrived. `contentLength` is the body length the
  // server announced (for a range request: the bytes still to come), nullopt when it announced none.
  virtual void OnReceiveHeaders(long /*status*/, std::optional<std::uint64_t> /*contentLength*/) {}
  // Body bytes in order, only for a status below 400: an error page must not land in a download, so
  // it is kept in memory as the request's body. Returning false stops the transfer as a
  // data-processing error.
  virtual bool OnData(base::ByteView bytes) = 0;
  // Once for every sent request, when it ended, whatever the outcome (aborted included), before the
  // request becomes visible as done; not after Dispose() released the handler.
  virtual void OnComplete(WebOutcome /*outcome*/) {}
  // True while the handler takes no more bytes (its writes are behind): the transfer then waits in curl
  // and goes on in a later pump.
  virtual bool IsFull() const { return false; }
};

}  // namespace platform
