// One HTTP GET or multipart POST, or a GET of a local file URI, as an asynchronous operation that
// routines `co_await`. The web request service drives it on the main thread, once per frame.
//
//   auto request = platform::WebRequest::Get(url);
//   request->SetRequestHeader("range", "bytes=1000-");
//   co_await request->Send();
//   if (request->Outcome() == platform::WebOutcome::Success) Use(request->Body());
//
// Configure before Send(). Completion becomes visible in a frame later than the one that sent it.
// "file:///abs/path" URIs (percent escapes decoded, no host) are read from disk: they answer 200 with
// the file's length, a missing or unreadable file is a connection error naming the path, and request
// headers, time-outs and POST do not apply to them. Redirects are not followed: a 3xx is the response.
#pragma once

#include <curl/curl.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "engine/AsyncOperation.h"
#include "platform/web/DownloadHandler.h"
#include "platform/web/FreeWith.h"
#include "platform/web/PiecePool.h"
#include "platform/web/WebForm.h"
#include "platform/web/WebOutcome.h"

namespace platform {

class WebRequestService;

struct WebHeader {
  std::string name;
  std::string value;
};

class WebRequest : public engine::AsyncOperation {
  struct PrivateTag {};

 public:
  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Post(std::string url, WebForm form);

  WebRequest(PrivateTag, std::string method, std::string url, WebForm form);
  ~WebRequest() override;

  // Configuration; each returns false, logged, once the request was sent or for a malformed header.
  // A header name given again replaces the earlier value. Time-out: whole request, seconds, 0 = none.
  bool SetRequestHeader(std::string_view name, std::string_view value);
  bool SetTimeout(int seconds);
  bool SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);

  // Hands the request to WebRequestService::Current() and returns it, for `co_await request->Send()`.
  // Without a service it ends as a connection error. Sending twice is logged and ignored.
  std::shared_ptr<WebRequest> Send();
  // Ends a running request as aborted (its handler hears OnComplete(Aborted) in the next pump); a request
  // not sent yet becomes done as aborted; an ended one stays as it ended.
  void Abort();
  // Aborts a running request and releases the connection, the curl handle and the download handler.
  // Safe at any time, from a handler's callback too; the results stay readable.
  void Dispose();

  const std::string& Method() const { return method_; }
  const std::string& Url() const { return url_; }

  // Results, complete once IsDone().
  WebOutcome Outcome() const { return outcome_; }
  bool Succeeded() const { return outcome_ == WebOutcome::Success; }
  const std::string& Error() const { return error_; }  // empty on success
  long ResponseCode() const { return responseCode_; }  // 0 when no response head arrived
  const std::vector<WebHeader>& ResponseHeaders() const { return responseHeaders_; }
  // The first response header of that name, compared case-insensitively.
  std::optional<std::string_view> ResponseHeader(std::string_view name) const;
  std::optional<std::uint64_t> ContentLength() const { return contentLength_; }
  std::uint64_t DownloadedBytes() const { return downloadedBytes_; }
  // 0..1 of the announced length; 0 while the length is unknown, 1 once done.
  float DownloadProgress() const;
  // The body when no handler took it (and the body of an error status, which handlers never get).
  const base::Bytes& Body() const { return body_; }
  std::string Text() const { return base::ToString(body_); }

 private:
  friend class WebRequestService;
  bool Configurable(const char* what) const;
  bool IsFile() const;

  // Service side: start, move bytes, end, tell the handler, let go.
  void Start(CURLM* multi);
  void StartFile();
  bool BuildEasy();
  // One pump: the bytes this request may take in it, then the partial piece handed over.
  void BeginPump(std::size_t share);
  bool MayTakeMore() const;
  void EndPump();
  void ReadFile();
  void CompleteTransfer(CURLcode code);
  void End(WebOutcome outcome, std::string error);
  void Detach();
  void NotifyHandler();
  void Release();

  // curl callbacks and what they feed.
  static std::size_t OnCurlHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnCurlWrite(char* data, std::size_t size, std::size_t count, void* self);
  void TakeHeaderLine(std::string_view line);
  void DeliverHeaders();
  bool TakeBody(base::ByteView bytes);
  bool FlushPiece();
  bool Deliver(base::ByteView piece);
  // The piece buffer, taken from the service's pool when there is none yet.
  std::uint8_t* Piece();

  std::string method_;
  std::string url_;
  WebForm form_;
  std::vector<WebHeader> requestHeaders_;
  int timeoutSeconds_ = 0;
  std::shared_ptr<DownloadHandler> handler_;

  WebRequestService* service_ = nullptr;  // set by Send, cleared when the service lets go
  std::int64_t sendFrame_ = 0;
  bool sent_ = false;
  bool notified_ = false;
  bool disposed_ = false;

  std::unique_ptr<curl_mime, FreeWith<curl_mime_free>> mime_;
  std::unique_ptr<curl_slist, FreeWith<curl_slist_free_all>> headerList_;
  // Declared after what it points into, so it goes first.
  std::unique_ptr<CURL, FreeWith<curl_easy_cleanup>> easy_;
  CURLM* multi_ = nullptr;  // the multi handle that holds easy_, while one does
  std::array<char, CURL_ERROR_SIZE> curlError_{};
  std::unique_ptr<std::FILE, FreeWith<std::fclose>> file_;
  std::string filePath_;
  PiecePool::Buffer piece_;    // body bytes on their way to a handler, from the service's pool
  std::size_t pieceFill_ = 0;  // of piece_, for bytes gathered from the socket
  std::size_t pumpShare_ = 0;  // body bytes this request may take in the current pump
  std::size_t pumpTaken_ = 0;
  bool paused_ = false;  // the pump's share or time ran out while the socket still had data

  WebOutcome outcome_ = WebOutcome::InProgress;
  std::string error_;
  long responseCode_ = 0;
  std::string statusLine_;
  std::vector<WebHeader> responseHeaders_;
  std::optional<std::uint64_t> contentLength_;
  bool headersDelivered_ = false;
  std::string handlerError_;  // why the handler stopped the transfer
  std::uint64_t downloadedBytes_ = 0;
  base::Bytes body_;
};

}  // namespace platform
