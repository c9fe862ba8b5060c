/*
 * Carries one web request from its set-up to its outcome, through curl for http and https and
 * through stdio for file URIs. Send queues it with the service; Start then opens the source,
 * BeginPump sets the byte budget of a pump and EndPump hands over the partial piece. Body bytes
 * reach the handler through Deliver, or gather in body_ when there is no handler or the status is
 * an error. End settles the outcome once, and the steps that move bytes check it, because a
 * handler may abort the request from inside a callback.
 */
#include "platform/web/WebRequest.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "platform/web/WebRequestService.h"

namespace platform {
namespace {

// What curl reads from the socket at once; also the least a body in memory grows by from a file.
constexpr long kReceiveBufferBytes = 512 * 1024;

// Folds ASCII letters only, whatever the locale. The four-iterator std::equal also makes texts of
// different lengths unequal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
  });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Line ends are cut at the back only, where header lines carry them. The result is a view into the
// caller's text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// The characters HTTP allows in a header name; a colon or a blank would change where the name
// ends.
bool IsTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The absolute path of "file:///p" or "file://localhost/p", escapes decoded; nullopt for any other
// form, so a relative or remote file URI is refused instead of read from an unexpected place.
std::optional<std::string> FilePathOf(std::string_view url) {
  url.remove_prefix(std::string_view("file://").size());
  if (StartsWithIgnoreCase(url, "localhost/")) url.remove_prefix(std::string_view("localhost").size());
  if (url.empty() || url.front() != '/') return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < url.size(); ++i) {
    // "%20" becomes 2 * 16 + 0 = 32, a blank. A "%" without two hex digits after it stays as it
    // is, so "/a%2" is read literally.
    if (url[i] == '%' && i + 2 < url.size() && HexValue(url[i + 1]) >= 0 && HexValue(url[i + 2]) >= 0) {
      path += static_cast<char>(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2]));
      i += 2;
    } else {
      path += url[i];
    }
  }
  // A decoded "%00" would end the C string given to fopen early and open another file than the one
  // named.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

// Accepts digits alone, after trimming: a sign, trailing text such as "12, 12" or a number beyond
// 64 bits gives nullopt, which counts as an unknown length.
std::optional<std::uint64_t> ParseLength(std::string_view text) {
  text = Trim(text);
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  // make_shared needs a public constructor; PrivateTag, which only the class can name, keeps
  // others to the factories.
  return std::make_shared<WebRequest>(PrivateTag{}, "GET", std::move(url), WebForm{});
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, WebForm form) {
  return std::make_shared<WebRequest>(PrivateTag{}, "POST", std::move(url), std::move(form));
}

WebRequest::WebRequest(PrivateTag, std::string method, std::string url, WebForm form)
    : method_(std::move(method)), url_(std::move(url)), form_(std::move(form)) {}

WebRequest::~WebRequest() = default;

bool WebRequest::Configurable(const char* what) const {
  if (!sent_) return true;
  base::Log::Error("WebRequest",
                   std::string(what) + " of " + method_ + " " + url_ + " after it was sent is ignored");
  return false;
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (!Configurable("a request header")) return false;
  const bool nameOk = !name.empty() && std::all_of(name.begin(), name.end(), IsTokenChar);
  // A line break in the value would end this header and begin another one; a NUL would cut it
  // short in the C string curl gets.
  const bool valueOk =
      value.find_first_of("\r\n", 0) == std::string_view::npos && value.find('\0') == std::string_view::npos;
  if (!nameOk || !valueOk) {
    base::Log::Error("WebRequest",
                     "the malformed request header \"" + std::string(name) + "\" of " + url_ + " is ignored");
    return false;
  }
  auto same = [&](const WebHeader& h) { return EqualsIgnoreCase(h.name, name); };
  // Names match in any case, so "Range" replaces "range". The new entry goes to the end of the
  // list.
  std::erase_if(requestHeaders_, same);
  requestHeaders_.push_back({std::string(name), std::string(value)});
  return true;
}

bool WebRequest::SetTimeout(int seconds) {
  if (!Configurable("a time-out")) return false;
  // Negative values become 0, for which BuildEasy sets no time-out at all.
  timeoutSeconds_ = std::max(seconds, 0);
  return true;
}

bool WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
  if (!Configurable("a download handler")) return false;
  handler_ = std::move(handler);
  return true;
}

std::shared_ptr<WebRequest> WebRequest::Send() {
  auto self = std::static_pointer_cast<WebRequest>(shared_from_this());
  // The last two tests catch a request that Abort ended before it was sent: sent_ is still false
  // then.
  if (sent_ || IsFinishing() || IsDone()) {
    base::Log::Error("WebRequest", "" + method_ + " " + url_ + " was already sent or ended");
    return self;
  }
  sent_ = true;
  WebRequestService* service = WebRequestService::Current();
  if (!service) {
    // No pump will ever finish this request, so all three steps run here. End comes first because
    // NotifyHandler passes outcome_ on.
    End(WebOutcome::ConnectionError, "No web request service is running");
    NotifyHandler();
    Finish();
    return self;
  }
  service_ = service;
  sendFrame_ = service->world_.GetTime().frameCount;
  service->Enqueue(self);
  return self;
}

// What follows End depends on the state. An unsent request has no pump to finish it, so it
// finishes here. A sent one leaves curl at once, unless a pump is running: curl may then be inside
// a callback of this handle, and the callbacks stop the transfer by returning 0 when they see the
// outcome. The handler is kept, so that it can still hear OnComplete.
void WebRequest::Abort() {
  if (outcome_ != WebOutcome::InProgress) return;
  End(WebOutcome::Aborted, "Request aborted");
  if (!sent_) {
    Finish();
  } else if (service_ && !service_->InPump()) {
    Detach();
  }
}

void WebRequest::Dispose() {
  Abort();
  disposed_ = true;
  // Inside a pump curl may be in a callback of this very handle: the service lets go after it.
  if (!service_ || !service_->InPump()) Release();
}

// The view points into responseHeaders_ and dangles once a new response head clears that list.
std::optional<std::string_view> WebRequest::ResponseHeader(std::string_view name) const {
  for (const WebHeader& header : responseHeaders_) {
    if (EqualsIgnoreCase(header.name, name)) return std::string_view(header.value);
  }
  return std::nullopt;
}

// A finished request reports 1 whatever its outcome. 256 of 1024 bytes give 0.25; the cap holds
// when more bytes come than were announced, as from a file that grew.
float WebRequest::DownloadProgress() const {
  if (IsDone()) return 1.0f;
  if (!contentLength_ || *contentLength_ == 0) return 0.0f;
  return static_cast<float>(std::min(1.0, static_cast<double>(downloadedBytes_) / *contentLength_));
}

bool WebRequest::IsFile() const {
  return StartsWithIgnoreCase(url_, "file:");
}

// --- service side -----------------------------------------------------------------------------------

void WebRequest::Start(CURLM* multi) {
  // A request aborted while it was queued must not open a connection or a file.
  if (outcome_ != WebOutcome::InProgress) return;
  if (IsFile()) {
    StartFile();
    return;
  }
  if (!BuildEasy()) return;
  const CURLMcode added = curl_multi_add_handle(multi, easy_.get());
  if (added != CURLM_OK) {
    End(WebOutcome::ConnectionError, std::string("Cannot start the transfer: ") + curl_multi_strerror(added));
    return;
  }
  // Set only after curl took the handle, so that Detach never removes one that was not added.
  multi_ = multi;
}

// Sets up the curl handle for this request. On false, End has already recorded the reason. The
// form and the header list stay in members because curl keeps pointers to them for the whole
// transfer.
bool WebRequest::BuildEasy() {
  easy_.reset(curl_easy_init());
  CURL* easy = easy_.get();
  if (!easy) {
    End(WebOutcome::ConnectionError, "Cannot create a curl handle");
    return false;
  }
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  // Leads from a bare curl handle back to its request.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  // Keeps curl from using signals for its time-outs, which does not go well with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // curl writes its detailed message here during the transfer; CompleteTransfer prefers it to the
  // general text of the code.
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_.data());
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnCurlHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnCurlWrite);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  if (timeoutSeconds_ > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_));

  bool callerSetExpect = false;
  curl_slist* list = nullptr;
  // On failure curl_slist_append returns null and leaves the old list intact, so list is replaced
  // only on success and can still be freed.
  auto append = [&](const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (grown) list = grown;
    return grown != nullptr;
  };
  bool listOk = true;
  for (const WebHeader& header : requestHeaders_) {
    callerSetExpect = callerSetExpect || EqualsIgnoreCase(header.name, "expect");
    // "name;" is how curl is told to send a header with an empty value.
    listOk = listOk && append(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
  }

  // In a curl header list "Expect:" with nothing after the colon removes curl's own header; a
  // caller's Expect header takes precedence over that.
  if (method_ == "POST") {
    // A server that never answers "100 Continue" would otherwise cost every upload a second of waiting.
    if (!callerSetExpect) listOk = listOk && append("Expect:");
    mime_.reset(curl_mime_init(easy));
    bool mimeOk = mime_ != nullptr;
    for (const WebFormPart& part : form_.Parts()) {
      // After the first failure no more parts are added, and the null field keeps mimeOk false to
      // the end.
      curl_mimepart* field = mimeOk ? curl_mime_addpart(mime_.get()) : nullptr;
      mimeOk = field && curl_mime_name(field, part.name.c_str()) == CURLE_OK &&
               curl_mime_data(field, reinterpret_cast<const char*>(part.data.data()), part.data.size()) ==
                   CURLE_OK &&
               (part.contentType.empty() || curl_mime_type(field, part.contentType.c_str()) == CURLE_OK) &&
               (part.fileName.empty() || curl_mime_filename(field, part.fileName.c_str()) == CURLE_OK);
    }
    if (!mimeOk) {
      // The list is still a raw pointer here; handing it over lets it be freed with the request.
      headerList_.reset(list);
      End(WebOutcome::ConnectionError, "Cannot build the form of " + url_);
      return false;
    }
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime_.get());
  }
  // Ownership passes before listOk is tested, so a partly built list is freed too.
  headerList_.reset(list);
  if (!listOk) {
    End(WebOutcome::ConnectionError, "Cannot build the request headers of " + url_);
    return false;
  }
  if (headerList_) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList_.get());
  return true;
}

// Opens the file and announces it as a response; the bytes are read later, in ReadFile, under the
// pump's budget.
void WebRequest::StartFile() {
  std::optional<std::string> path = FilePathOf(url_);
  if (!path) {
    End(WebOutcome::ConnectionError, "Not an absolute file URI: " + url_);
    return;
  }
  filePath_ = std::move(*path);
  file_.reset(std::fopen(filePath_.c_str(), "rb"));
  if (!file_) {
    End(WebOutcome::ConnectionError,
        "Cannot read the file '" + filePath_ + "': " + std::system_category().message(errno));
    return;
  }
  // Reads are large; a stdio buffer would only add a copy.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(filePath_, error);
  if (error) {
    End(WebOutcome::ConnectionError, "Cannot read the file '" + filePath_ + "': " + error.message());
    return;
  }
  // The file gets a response head like a server's, so a handler sees status 200 and the size
  // before the first byte.
  responseCode_ = 200;
  contentLength_ = size;
  responseHeaders_.push_back({"Content-Length", std::to_string(size)});
  DeliverHeaders();
  // DeliverHeaders only records a handler's exception; ending the request is left to its callers.
  if (!handlerError_.empty()) {
    End(WebOutcome::DataProcessingError, handlerError_);
    return;
  }
  // The reserved room also sets the read size in ReadFile, which fills the free capacity as far as
  // the share allows.
  if (!handler_) body_.reserve(size);
}

// Starts the request's turn in a pump with a fresh budget of share bytes. It comes before any
// transfer work, since MayTakeMore measures against these two counters.
void WebRequest::BeginPump(std::size_t share) {
  pumpShare_ = share;
  pumpTaken_ = 0;
  if (paused_ && easy_) {
    // Cleared before the call, because the write callback runs inside it and may set the flag
    // again.
    paused_ = false;
    // Hands over what curl held back, through the write callback, before this returns.
    const CURLcode resumed = curl_easy_pause(easy_.get(), CURLPAUSE_CONT);
    if (resumed != CURLE_OK) {
      End(handlerError_.empty() ? WebOutcome::ConnectionError : WebOutcome::DataProcessingError,
          handlerError_.empty() ? std::string("Cannot resume the transfer: ") + curl_easy_strerror(resumed)
                                : handlerError_);
    }
  }
  ReadFile();
}

// The budget is tested before a chunk, not against its size, so the last one may overshoot: with a
// share of 600 KiB and 512 KiB taken, another whole 512 KiB piece may still come. The time limit
// counts only after the first piece's worth of bytes, so a late pump still moves each request on.
bool WebRequest::MayTakeMore() const {
  return pumpTaken_ < pumpShare_ && !(handler_ && handler_->IsFull()) &&
         (pumpTaken_ < DownloadHandler::kPieceBytes || !service_ || !service_->PumpTimeIsUp());
}

void WebRequest::EndPump() {
  if (outcome_ != WebOutcome::InProgress) return;
  // Handing over the partial piece in each pump keeps a slow download from sitting in memory until
  // 512 KiB have gathered.
  if (!FlushPiece()) End(WebOutcome::DataProcessingError, handlerError_);
  SetProgress(DownloadProgress());
}

void WebRequest::ReadFile() {
  if (!file_ || outcome_ != WebOutcome::InProgress) return;
  while (MayTakeMore() && outcome_ == WebOutcome::InProgress) {
    std::size_t got = 0;
    if (handler_) {
      // One read makes one piece and goes to Deliver directly; pieceFill_ is not used for files.
      got = std::fread(Piece(), 1, DownloadHandler::kPieceBytes, file_.get());
      if (got > 0 && !Deliver(base::ByteView(piece_.get(), got))) {
        End(WebOutcome::DataProcessingError, handlerError_);
        return;
      }
    } else {
      // Straight into the body: a file of the announced size costs one copy from the disk cache.
      const std::size_t want =
          std::min(pumpShare_ - pumpTaken_,
                   std::max<std::size_t>(kReceiveBufferBytes, body_.capacity() - body_.size()));
      // The body grows first and is then cut to what arrived: 100 bytes held and 3000 read leave
      // 3100. The share minus the bytes taken cannot wrap, since MayTakeMore just found it above
      // zero.
      const std::size_t before = body_.size();
      body_.resize(before + want);
      got = std::fread(body_.data() + before, 1, want, file_.get());
      body_.resize(before + got);
      downloadedBytes_ += got;
    }
    pumpTaken_ += got;
    // A short read is not yet the end; only a read of nothing is, and ferror tells a failure from
    // the end of the file. An empty file thus succeeds on its first read.
    if (got == 0) {
      if (std::ferror(file_.get())) {
        End(WebOutcome::ConnectionError, "Cannot read the file '" + filePath_ + "'");
      } else {
        End(WebOutcome::Success, "");
      }
    }
  }
  SetProgress(DownloadProgress());
}

void WebRequest::CompleteTransfer(CURLcode code) {
  if (outcome_ != WebOutcome::InProgress) return;
  // Every byte that arrived reaches the handler, also before a failure: a resumed download goes on
  // from what the file holds.
  if (!FlushPiece()) {
    End(WebOutcome::DataProcessingError, handlerError_);
    return;
  }
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    // A status of 400 or more is a failure although the transfer itself went well; the status
    // line, such as "HTTP/1.1 404 Not Found", becomes the error text.
    if (status >= 400) {
      End(WebOutcome::ProtocolError,
          statusLine_.empty() ? "HTTP status " + std::to_string(status) : statusLine_);
    } else {
      End(WebOutcome::Success, "");
    }
  } else if (!handlerError_.empty()) {
    // curl failed only because a callback refused the bytes, so the handler's reason is reported
    // instead of curl's write error.
    End(WebOutcome::DataProcessingError, handlerError_);
  } else {
    End(WebOutcome::ConnectionError,
        curlError_[0] ? std::string(curlError_.data()) : curl_easy_strerror(code));
  }
}

// The first outcome wins, so an abort is not overwritten by the curl error it causes. This neither
// tells the handler nor marks the operation done; those steps follow separately.
void WebRequest::End(WebOutcome outcome, std::string error) {
  if (outcome_ != WebOutcome::InProgress) return;
  outcome_ = outcome;
  error_ = std::move(error);
  if (outcome != WebOutcome::Success && outcome != WebOutcome::Aborted) {
    base::Log::Warning(
        "WebRequest", "" + method_ + " " + url_ + " ended with a " + WebOutcomeName(outcome) + ": " + error_);
  }
}

// Cuts the request off from its source but keeps the easy handle and the handler. Calling it again
// does no harm: multi_ is null by then and the pool ignores an empty buffer.
void WebRequest::Detach() {
  if (multi_) {
    curl_multi_remove_handle(multi_, easy_.get());
    multi_ = nullptr;
  }
  file_.reset();
  // No byte arrives any more: the piece goes back for the next request.
  if (service_) service_->pieces_.Give(std::move(piece_));
  piece_.reset();
  // Without this a later FlushPiece would read from the buffer just given away.
  pieceFill_ = 0;
}

void WebRequest::NotifyHandler() {
  if (notified_) return;
  // Set before the call, so that a handler acting on the request inside OnComplete cannot cause a
  // second one.
  notified_ = true;
  if (!handler_) return;
  // The copy keeps the handler alive should it dispose of the request while it runs.
  std::shared_ptr<DownloadHandler> handler = handler_;
  base::CallLogged(
      "WebRequest", [&] { handler->OnComplete(outcome_); },
      [&] { return "the completion of the download handler of " + url_; });
}

// The order matters: the easy handle must leave the multi handle before its cleanup, and it must
// be gone before the form and the header list it points to are freed.
void WebRequest::Release() {
  Detach();
  easy_.reset();
  mime_.reset();
  headerList_.reset();
  handler_.reset();
  piece_.reset();
  pieceFill_ = 0;
}

// --- curl callbacks ---------------------------------------------------------------------------------

std::size_t WebRequest::OnCurlHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<WebRequest*>(self);
  // Anything but the full count makes curl stop the transfer.
  if (request.outcome_ != WebOutcome::InProgress) return 0;
  request.TakeHeaderLine(std::string_view(data, size * count));
  // The line may have delivered the head, in which case the handler may have aborted the request
  // or thrown.
  return request.outcome_ == WebOutcome::InProgress && request.handlerError_.empty() ? size * count : 0;
}

std::size_t WebRequest::OnCurlWrite(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<WebRequest*>(self);
  if (request.outcome_ != WebOutcome::InProgress) return 0;
  if (!request.MayTakeMore()) {
    // curl keeps these bytes and stops reading until the next pump resumes the transfer.
    request.paused_ = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  // Counted only after the pause check: curl offers paused bytes again in full, and they would
  // otherwise use up the budget twice.
  request.pumpTaken_ += size * count;
  const bool taken =
      request.TakeBody(base::ByteView(reinterpret_cast<const std::uint8_t*>(data), size * count));
  request.SetProgress(request.DownloadProgress());
  // Returning less than curl offered fails the transfer, and CompleteTransfer then reports
  // handlerError_ if there is one.
  return taken && request.outcome_ == WebOutcome::InProgress ? size * count : 0;
}

void WebRequest::TakeHeaderLine(std::string_view line) {
  if (StartsWithIgnoreCase(line, "HTTP/")) {
    // A new head: interim ones (100 Continue) come before the final one and leave nothing behind.
    statusLine_ = std::string(Trim(line));
    // In "HTTP/1.1 206 Partial Content" the number starts after the first blank and from_chars
    // stops at the next one, giving 206. Without a number the status stays 0.
    const std::size_t space = statusLine_.find(' ');
    long status = 0;
    if (space != std::string::npos) {
      std::from_chars(statusLine_.data() + space + 1, statusLine_.data() + statusLine_.size(), status);
    }
    responseCode_ = status;
    responseHeaders_.clear();
    return;
  }
  const std::string_view content = Trim(line);
  // An empty line ends a head. Below 200 it was an interim one and the handler hears nothing; the
  // flag also keeps the end of trailers from announcing the head twice.
  if (content.empty()) {
    if (responseCode_ >= 200 && !headersDelivered_) DeliverHeaders();
    return;
  }
  if (headersDelivered_) return;  // trailers of a chunked body
  // A line that begins with a blank continues the header before it: "a" followed by "  b" gives
  // the value "a b".
  if ((line.front() == ' ' || line.front() == '\t') && !responseHeaders_.empty()) {
    responseHeaders_.back().value.append(1, ' ').append(content);
    return;
  }
  // Only the first colon separates, so a value may hold more of them; a line without one is
  // dropped.
  const std::size_t colon = content.find(':');
  if (colon == std::string_view::npos) return;
  responseHeaders_.push_back(
      {std::string(Trim(content.substr(0, colon))), std::string(Trim(content.substr(colon + 1)))});
}

void WebRequest::DeliverHeaders() {
  headersDelivered_ = true;
  // For a file StartFile has already set the length from the disk, and it must stay.
  if (!IsFile()) {
    contentLength_.reset();
    // A chunked body's Content-Length, should a server send both, is not the body's length.
    if (!ResponseHeader("transfer-encoding")) {
      if (std::optional<std::string_view> length = ResponseHeader("content-length")) {
        contentLength_ = ParseLength(*length);
      }
    }
  }
  if (!handler_) return;
  std::shared_ptr<DownloadHandler> handler = handler_;
  // Runs inside a curl callback, where nothing may be thrown.
  try {
    handler->OnReceiveHeaders(responseCode_, contentLength_);
  } catch (...) {
    handlerError_ =
        "The download handler failed on the response head: " + base::ExceptionText(std::current_exception());
  }
}

bool WebRequest::TakeBody(base::ByteView bytes) {
  // Makes sure the handler hears of the head before any data, even if no empty line ended it.
  if (!headersDelivered_) DeliverHeaders();
  if (!handlerError_.empty()) return false;
  if (!handler_ || responseCode_ >= 400) {
    body_.insert(body_.end(), bytes.begin(), bytes.end());
    downloadedBytes_ += bytes.size();
    return true;
  }
  // Whole pieces go straight from curl's buffer; the rest is gathered until a piece is full.
  constexpr std::size_t kPiece = DownloadHandler::kPieceBytes;
  std::uint8_t* const piece = Piece();
  // A handler may abort the request on any piece; nothing more reaches it then.
  while (!bytes.empty() && outcome_ == WebOutcome::InProgress) {
    // Only with nothing gathered may a piece skip the buffer, or it would overtake older bytes.
    if (pieceFill_ == 0 && bytes.size() >= kPiece) {
      if (!Deliver(bytes.first(kPiece))) return false;
      bytes = bytes.subspan(kPiece);
      continue;
    }
    // With 500000 bytes gathered and 50000 arriving, 24288 fill the piece to 524288, it is
    // flushed, and the other 25712 start the next one.
    const std::size_t take = std::min(bytes.size(), kPiece - pieceFill_);
    std::copy_n(bytes.begin(), take, piece + pieceFill_);
    pieceFill_ += take;
    bytes = bytes.subspan(take);
    if (pieceFill_ == kPiece && !FlushPiece()) return false;
  }
  return true;
}

bool WebRequest::FlushPiece() {
  if (pieceFill_ == 0) return true;
  const std::size_t size = pieceFill_;
  // Reset before the call, so that a piece the handler refused is not offered again when
  // CompleteTransfer flushes.
  pieceFill_ = 0;
  return Deliver(base::ByteView(piece_.get(), size));
}

// Taken on first use, so a request whose body stays in memory never holds a buffer. The pointer is
// valid until Detach gives the buffer back.
std::uint8_t* WebRequest::Piece() {
  if (!piece_) {
    piece_ = service_ ? service_->pieces_.Take()
                      : std::make_unique_for_overwrite<std::uint8_t[]>(DownloadHandler::kPieceBytes);
  }
  return piece_.get();
}

// Needs a handler, which its callers make sure of. A refusal and an exception both become
// handlerError_ and false, so nothing is thrown through curl's C code.
bool WebRequest::Deliver(base::ByteView piece) {
  std::shared_ptr<DownloadHandler> handler = handler_;
  try {
    if (!handler->OnData(piece)) {
      handlerError_ = "The download handler refused the data";
      return false;
    }
  } catch (...) {
    handlerError_ =
        "The download handler failed on the data: " + base::ExceptionText(std::current_exception());
    return false;
  }
  // Counted only once accepted, so DownloadedBytes tells how much the handler really took.
  downloadedBytes_ += piece.size();
  return true;
}

}  // namespace platform
