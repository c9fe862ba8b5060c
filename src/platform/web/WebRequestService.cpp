/*
 * Each pump moves newly sent requests from queued_ to active_, lets libcurl transfer what is
 * ready, records the finished transfers and then settles them. A settled request stays in active_
 * until its handler has been notified and a frame later than its sending one has come. The lists
 * share ownership, so a request lives on here even if its sender drops it.
 */
#include "platform/web/WebRequestService.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "base/Log.h"
#include "platform/web/WebRequest.h"

namespace platform {
namespace {

WebRequestService* current = nullptr;

}  // namespace

WebRequestService::WebRequestService(engine::World& world) : world_(world) {
  // libcurl's global state belongs to the process, so all services share one initialisation, done
  // before the first multi handle is made.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
      base::Log::Error("WebRequestService", std::string("curl cannot start: ") + curl_easy_strerror(code));
      std::abort();
    }
  });
  multi_.reset(curl_multi_init());
  if (!multi_) {
    base::Log::Error("WebRequestService", "cannot create a curl multi handle");
    std::abort();
  }
  hook_ = world_.AddFrameHook(engine::FramePhase::AsyncOperations, [this] { Pump(); });
}

WebRequestService::~WebRequestService() {
  // The hook captures this, so it is removed before anything is torn down.
  world_.RemoveFrameHook(hook_);
  // Withdrawn before requests end, so code they call cannot find this service through Current()
  // and send to it.
  if (current == this) current = nullptr;
  std::vector<std::shared_ptr<WebRequest>> all = std::move(active_);
  all.insert(all.end(), queued_.begin(), queued_.end());
  queued_.clear();
  for (const std::shared_ptr<WebRequest>& request : all) {
    request->End(WebOutcome::Aborted, "The web request service stopped");
    request->Detach();
    request->NotifyHandler();
    request->Release();
    // Others may still hold the request after the service is gone, so its back pointer is cleared
    // before Finish().
    request->service_ = nullptr;
    request->Finish();
  }
}

WebRequestService* WebRequestService::Current() {
  return current;
}

void WebRequestService::SetCurrent(WebRequestService* service) {
  current = service;
}

void WebRequestService::Enqueue(std::shared_ptr<WebRequest> request) {
  queued_.push_back(std::move(request));
}

void WebRequestService::Pump() {
  inPump_ = true;
  pumpDeadline_ = std::chrono::steady_clock::now() + kPumpTime;
  // Handlers may send more requests while this runs; those wait for the next pump.
  std::vector<std::shared_ptr<WebRequest>> starting = std::move(queued_);
  queued_.clear();
  for (const std::shared_ptr<WebRequest>& request : starting) {
    request->Start(multi_.get());
    active_.push_back(request);
  }
  // With four active requests each gets 8 MiB / 4 = 2 MiB. The inner max avoids dividing by zero
  // when none are active; the outer one keeps a crowd of requests from shrinking the share below
  // one piece.
  const std::size_t share =
      std::max(kBodyBytesPerPump / std::max<std::size_t>(active_.size(), 1), DownloadHandler::kPieceBytes);
  for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->BeginPump(share);

  int running = 0;
  const CURLMcode code = curl_multi_perform(multi_.get(), &running);
  if (code != CURLM_OK) base::Log::Error("WebRequestService", curl_multi_strerror(code));
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    WebRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    if (request) request->CompleteTransfer(message->data.result);
  }
  for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->EndPump();
  // Cleared before settling, so completion callbacks run with InPump() false.
  inPump_ = false;
  Settle();
}

void WebRequestService::Settle() {
  const std::int64_t frame = world_.GetTime().frameCount;
  // A copy: completion callbacks may send or abort requests.
  std::vector<std::shared_ptr<WebRequest>> settling = active_;
  for (const std::shared_ptr<WebRequest>& request : settling) {
    // A request held back by the erase below passes here again on the next call, so the steps that
    // follow must stand repeating.
    if (request->Outcome() == WebOutcome::InProgress) continue;
    request->Detach();
    if (request->disposed_) request->Release();
    request->NotifyHandler();
  }
  // A request sent in frame 10 stays through frame 10 and can leave from frame 11. Finish() runs
  // inside the erase, so nothing it calls may change active_; new requests go to queued_.
  std::erase_if(active_, [frame](const std::shared_ptr<WebRequest>& request) {
    // Finishing in the frame that sent the request would let a routine see it done too early.
    if (!request->notified_ || request->sendFrame_ >= frame) return false;
    request->service_ = nullptr;
    request->Finish();
    return true;
  });
}

}  // namespace platform
