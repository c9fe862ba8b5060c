// Drives every web request of one world: once per frame, in the asynchronous-operation phase, it
// starts the sent requests, reads local files and pumps libcurl without blocking, so that no callback
// ever runs on another thread.
//
// The host owns one per world, constructed after the world and destroyed before it, and publishes it
// with SetCurrent(); WebRequest::Send() reaches it through Current(). Destroying the service aborts
// the requests it still drives.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/World.h"
#include "platform/web/FreeWith.h"
#include "platform/web/PiecePool.h"

namespace platform {

class WebRequest;

class WebRequestService {
 public:
  // What one pump may take, so that a download never stalls a frame: about this many body bytes for all
  // requests together (each running request gets an equal share, never less than a piece,
  // DownloadHandler::kPieceBytes), and no more once this much time has passed, except that every
  // request takes at least a piece per pump.
  static constexpr std::size_t kBodyBytesPerPump = 8 * 1024 * 1024;
  static constexpr std::chrono::microseconds kPumpTime{1500};

  explicit WebRequestService(engine::World& world);
  ~WebRequestService();
  WebRequestService(const WebRequestService&) = delete;
  WebRequestService& operator=(const WebRequestService&) = delete;

  // The service the host published, or null.
  static WebRequestService* Current();
  // Null withdraws it; a destroyed service withdraws itself.
  static void SetCurrent(WebRequestService* service);

  // One pass over the requests; the frame hook calls it.
  void Pump();
  // Requests sent and not yet visible as done.
  std::size_t ActiveCount() const { return queued_.size() + active_.size(); }
  // Receive buffers that ended requests left for the next ones.
  std::size_t KeptPieces() const { return pieces_.Kept(); }

 private:
  friend class WebRequest;

  void Enqueue(std::shared_ptr<WebRequest> request);
  void Settle();
  bool InPump() const { return inPump_; }
  bool PumpTimeIsUp() const { return std::chrono::steady_clock::now() >= pumpDeadline_; }

  engine::World& world_;
  engine::World::HookId hook_ = 0;
  std::unique_ptr<CURLM, FreeWith<curl_multi_cleanup>> multi_;
  bool inPump_ = false;
  std::chrono::steady_clock::time_point pumpDeadline_;
  std::vector<std::shared_ptr<WebRequest>> queued_;  // sent, to be started by the next pump
  std::vector<std::shared_ptr<WebRequest>> active_;  // started, not yet visible as done
  PiecePool pieces_;
};

}  // namespace platform
