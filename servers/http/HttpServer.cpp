/*
 * Serves HTTP on the loopback address with one accepting thread and one thread per connection.
 * Serve reads and checks a request, Answer takes the next queued fault for its path and chooses a
 * Plan from a handler, a registered body or a file, and Send writes the plan and logs a record.
 * One mutex guards the registrations, fault queues, connection list and stall count. Waits for
 * input or for time to pass also poll a pipe that Stop closes, which is how Stop ends them early.
 */
#include "servers/http/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "base/Log.h"

namespace servers {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// The next two cap one send or sendfile call. The loops count after each call, so the server's
// running total grows while a long body is still going out.
constexpr std::size_t kMemorySendChunk = 1 << 20;
constexpr std::size_t kFileSendChunk = 1 << 24;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

std::string ErrnoText(int error) {
  return std::system_category().message(error);
}

// The whole text must be digits: from_chars takes no sign or leading space for an unsigned type,
// and the end check refuses "12a". An overflow fails as well. After a failure the content of out
// must not be used, since "12a" has already stored 12.
bool ParseDecimal(std::string_view text, std::uint64_t& out) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

struct ByteRange {
  std::uint64_t start;
  // Inclusive, as in the header; empty when the range runs to the end of the body.
  std::optional<std::uint64_t> end;
};

// "bytes=N-" or "bytes=N-M". Suffix and multiple ranges are ignored, as a server may, and answered whole.
std::optional<ByteRange> ParseRange(std::string_view value) {
  value = TrimSpaces(value);
  if (!value.starts_with("bytes=")) return std::nullopt;
  value.remove_prefix(6);
  size_t dash = value.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  ByteRange range{};
  // A suffix range such as "bytes=-5" fails here, because nothing stands before the dash.
  if (!ParseDecimal(TrimSpaces(value.substr(0, dash)), range.start)) return std::nullopt;
  std::string_view last = TrimSpaces(value.substr(dash + 1));
  if (!last.empty()) {
    std::uint64_t end = 0;
    // With "bytes=5-2" the header is dropped, so the client gets the whole body and not an error.
    // A list such as "0-1,4-5" fails the same way, as "1,4-5" is no number.
    if (!ParseDecimal(last, end) || end < range.start) return std::nullopt;
    range.end = end;
  }
  return range;
}

// Compares whole items of a comma-separated list without regard to case, so "Upgrade, Close" holds
// "close" but "closed" does not.
bool ListHasToken(std::optional<std::string_view> list, std::string_view token) {
  if (!list) return false;
  std::string_view rest = *list;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    if (EqualsIgnoreCase(TrimSpaces(rest.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

// Compares path components, not characters, so "/srv/www2" is not below "/srv/www". The root
// counts as below itself. Both paths must be canonical for the answer to mean anything.
bool IsBelow(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto [rootEnd, pathEnd] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

// Bytes that went out: of one response, and of the server's running total when one is given.
struct Sent {
  // Refers to the caller's counter, so a Sent passed by value still adds to it, and the counter
  // must outlive the call.
  std::uint64_t& bytes;
  std::atomic<std::uint64_t>* total = nullptr;
  Sent& operator+=(std::uint64_t n) {
    bytes += n;
    if (total) *total += n;
    return *this;
  }
};

// Returns 0 once every byte went out, or the errno that stopped it.
int SendAll(int fd, std::string_view data, Sent sent) {
  while (!data.empty()) {
    ssize_t n = ::send(fd, data.data(), std::min(data.size(), kMemorySendChunk), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A send may take only part of the data, so the loop goes on with what is left.
    data.remove_prefix(static_cast<size_t>(n));
    sent += static_cast<std::uint64_t>(n);
  }
  return 0;
}

// The kernel advances position and leaves the descriptor's own offset alone. Bytes sent before a
// failure are already counted.
int SendFile(int fd, int file, std::uint64_t offset, std::uint64_t count, Sent sent) {
  off_t position = static_cast<off_t>(offset);
  while (count > 0) {
    ssize_t n = ::sendfile(fd, file, &position, std::min<std::uint64_t>(count, kFileSendChunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;  // the file shrank under us
    count -= static_cast<std::uint64_t>(n);
    sent += static_cast<std::uint64_t>(n);
  }
  return 0;
}

// Registered paths are keyed the way request paths are, so "/a//b" registers what "/a/b" asks for.
std::string PathKey(std::string_view path) {
  // A path that cannot be normalized is kept as given. One without a leading slash then matches no
  // request, as request paths start with one.
  return NormalizePath(path).value_or(std::string(path));
}

void BlockSigpipe() {
  // sendfile has no MSG_NOSIGNAL: a peer that went away must surface as EPIPE, not end the test process.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

// A pipe whose write end is closed to wake every poll on its read end, now and later.
struct HttpServer::Broadcast {
  UniqueFd readEnd;
  UniqueFd writeEnd;

  static std::shared_ptr<Broadcast> Make() {
    auto broadcast = std::make_shared<Broadcast>();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      base::Log::Error("HttpServer", "cannot make a wake-up pipe: " + ErrnoText(errno));
      return broadcast;
    }
    broadcast->readEnd.Reset(fds[0]);
    broadcast->writeEnd.Reset(fds[1]);
    return broadcast;
  }
  // Closing the write end raises POLLHUP on the read end, which poll reports even when not asked
  // for it. Nothing is read from the pipe, so the signal does not wear off.
  void Fire() { writeEnd.Reset(); }
};

struct HttpServer::Connection {
  UniqueFd socket;  // closed under the server's mutex, so that Stop never shuts down a reused descriptor
  std::thread thread;
  // Set as the last act of the connection's thread, so a join after seeing it waits only for the
  // thread to exit.
  std::atomic<bool> finished{false};
};

// What to answer: status, fields, and the slice of a file or memory body to send.
struct HttpServer::Plan {
  int status = 200;
  HttpHeaders headers;
  bool ranged = false;  // a file or registered body, whose ranges the server answers
  UniqueFd file;
  std::shared_ptr<const std::string> memory;
  // The size of the whole body, which Content-Range names. The offset and length below mark the
  // slice to send; until Narrow is called that is everything.
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;

  static Plan FromMemory(int status, HttpHeaders headers, std::shared_ptr<const std::string> body) {
    Plan plan;
    plan.status = status;
    plan.headers = std::move(headers);
    // The size has to be read before the next line moves the pointer away.
    plan.size = plan.length = body->size();
    plan.memory = std::move(body);
    return plan;
  }

  static Plan Text(int status) {
    HttpHeaders headers;
    headers.Add("Content-Type", "text/plain");
    return FromMemory(
        status, std::move(headers),
        std::make_shared<const std::string>(std::to_string(status) + " " + ReasonPhrase(status) + "\n"));
  }

  // Leaves ranged unset, so a Range header does not cut a handler's answer; a handler that wants
  // to answer 206 builds the partial body and its fields itself.
  static Plan FromResponse(HttpResponse response) {
    // The server frames the body itself; faults are how a test asks for broken framing.
    for (std::string_view name : {"Content-Length", "Transfer-Encoding", "Connection"})
      response.headers.Remove(name);
    return FromMemory(response.status, std::move(response.headers),
                      std::make_shared<const std::string>(std::move(response.body)));
  }

  static Plan FromBody(const std::string& contentType, std::shared_ptr<const std::string> body) {
    HttpHeaders headers;
    headers.Add("Content-Type", contentType);
    headers.Add("Accept-Ranges", "bytes");
    Plan plan = FromMemory(200, std::move(headers), std::move(body));
    plan.ranged = true;
    return plan;
  }

  static Plan FromFile(const std::filesystem::path& root, const std::string& path) {
    // Dropping the leading slash is essential: joining the root with an absolute path would
    // discard the root.
    std::filesystem::path relative = std::filesystem::path(path).relative_path();
    for (const auto& part : relative) {
      // Checked on the decoded path, so "%2e%2e" is refused as well.
      if (part == "..") return Text(403);
    }
    std::error_code error;
    // Resolves links in the part of the path that exists and accepts a missing rest, so an absent
    // file gets its 404 from the open below.
    std::filesystem::path full = std::filesystem::weakly_canonical(root / relative, error);
    if (error) return Text(404);
    if (!IsBelow(full, root)) return Text(403);  // a link that leads out of the root
    Plan plan;
    plan.file.Reset(::open(full.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // Asks the open descriptor, not the path, so type and size belong to the very file that will
    // be sent. A folder can be opened for reading but is not a regular file, hence 404.
    if (!plan.file.Valid() || ::fstat(plan.file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
      return Text(404);
    plan.headers.Add("Content-Type", "application/octet-stream");
    plan.headers.Add("Accept-Ranges", "bytes");
    plan.ranged = true;
    plan.size = plan.length = static_cast<std::uint64_t>(info.st_size);
    return plan;
  }

  // Turns a plan for the whole body into one for a slice. With a size of 10, "bytes=4-99" gives
  // last 9 and length 6, announced as "bytes 4-9/10".
  void Narrow(const ByteRange& range) {
    // An empty body has no first byte, so each range on it ends here, which also keeps size - 1
    // below from wrapping.
    if (range.start >= size) {
      // Saved first, because replacing the plan sets size to that of the 416 text.
      std::string whole = std::to_string(size);
      *this = Text(416);
      headers.Add("Content-Range", "bytes */" + whole);
      return;
    }
    std::uint64_t last = range.end ? std::min(*range.end, size - 1) : size - 1;
    status = 206;
    offset = range.start;
    length = last - range.start + 1;
    headers.Add("Content-Range",
                "bytes " + std::to_string(offset) + "-" + std::to_string(last) + "/" + std::to_string(size));
  }

  // The advertised length is a parameter and not the plan's own, so that Send can announce fewer
  // bytes than the body has.
  std::string Head(std::uint64_t advertised, bool withLength, bool keepAlive) const {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n";
    for (const HttpHeaders::Field& field : headers.Fields()) head += field.name + ": " + field.value + "\r\n";
    if (withLength) head += "Content-Length: " + std::to_string(advertised) + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return head;
  }

  // The start is counted from the beginning of the whole body, so callers add the plan's offset
  // themselves.
  int SendSlice(int fd, std::uint64_t from, std::uint64_t count, Sent sent) const {
    if (memory) return SendAll(fd, std::string_view(*memory).substr(from, count), sent);
    return SendFile(fd, file.Get(), from, count, sent);
  }

  // Sends the byte at `at` inverted.
  int SendInverted(int fd, std::uint64_t at, Sent sent) const {
    char byte = 0;
    if (memory) {
      byte = (*memory)[at];
    } else if (::pread(file.Get(), &byte, 1, static_cast<off_t>(at)) != 1) {
      return EIO;
    }
    // Flipping all bits yields a different byte whatever the value was, so the body is sure to
    // differ.
    byte = static_cast<char>(~byte);
    return SendAll(fd, std::string_view(&byte, 1), sent);
  }
};

// Each failure is both logged and returned. The half-built server is then destroyed, which runs
// Stop; that works before the thread exists because Stop joins only a joinable one.
base::Result<std::unique_ptr<HttpServer>> HttpServer::Start(HttpServerOptions options) {
  using StartResult = base::Result<std::unique_ptr<HttpServer>>;
  auto fail = [](std::string text) {
    base::Log::Error("HttpServer", text);
    return StartResult::Fail(std::move(text));
  };

  std::unique_ptr<HttpServer> server(new HttpServer(std::move(options)));
  if (!server->options_.root.empty()) {
    std::error_code error;
    // Files are compared with this path after their links are resolved, so links in the root must
    // be resolved too, or files below a linked root would be refused.
    server->root_ = std::filesystem::canonical(server->options_.root, error);
    if (error || !std::filesystem::is_directory(server->root_)) {
      return fail("root folder " + server->options_.root.string() + " is not a folder");
    }
  }

  server->listener_.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!server->listener_.Valid()) return fail("cannot open a socket: " + ErrnoText(errno));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(server->options_.port);
  socklen_t length = sizeof(address);
  // Reading the address back gives the real port when port 0 let the system choose.
  if (::bind(server->listener_.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(server->listener_.Get(), 128) != 0 ||
      ::getsockname(server->listener_.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return fail("cannot listen on 127.0.0.1: " + ErrnoText(errno));
  }
  server->port_ = ntohs(address.sin_port);
  // Started last, since the loop uses the listener and the options. The raw pointer stays good
  // when the unique_ptr is moved to the caller, because the object itself does not move.
  server->acceptThread_ = std::thread(&HttpServer::AcceptLoop, server.get());
  return server;
}

HttpServer::HttpServer(HttpServerOptions options)
    : options_(std::move(options)), stop_(Broadcast::Make()), release_(Broadcast::Make()) {}

HttpServer::~HttpServer() {
  Stop();
}

void HttpServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Makes the destructor's call do nothing after an explicit Stop.
    if (stopping_) return;
    stopping_ = true;
    // The first pipe ends the accept loop, reads and timed waits; the second frees stalled
    // connections.
    stop_->Fire();
    release_->Fire();
    stalledNow_ = 0;
  }
  stallChanged_.notify_all();
  // Once this thread is gone nothing adds or reaps connections, which lets the loops below walk
  // the list while it stays unchanged.
  if (acceptThread_.joinable()) acceptThread_.join();
  {
    std::lock_guard lock(mutex_);
    for (auto& connection : connections_) {
      // Makes a send that is blocked on a slow client fail at once, as sending does not watch the
      // stop pipe.
      if (connection->socket.Valid()) ::shutdown(connection->socket.Get(), SHUT_RDWR);
    }
  }
  // Joined without the mutex: the threads take it in CloseConnection, so holding it here would
  // deadlock.
  for (auto& connection : connections_) {
    if (connection->thread.joinable()) connection->thread.join();
  }
  connections_.clear();
  listener_.Reset();
}

std::string HttpServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

std::string HttpServer::Url(std::string_view path) const {
  return BaseUrl() + std::string(path);
}

void HttpServer::ServeBody(std::string_view path, std::string body, std::string contentType) {
  std::lock_guard lock(mutex_);
  // Replaces an earlier body for the path. A request that is already sending the old one keeps it
  // alive through its own shared pointer.
  bodies_[PathKey(path)] = {std::move(contentType), std::make_shared<const std::string>(std::move(body))};
}

void HttpServer::Handle(std::string method, std::string_view path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[{std::move(method), PathKey(path)}] = std::move(handler);
}

void HttpServer::AddFault(std::string_view path, HttpFault fault, std::size_t count) {
  // A zero count must not enter the queue: TakeFault would decrement it and wrap around to a huge
  // number.
  if (count == 0) return;
  std::lock_guard lock(mutex_);
  faults_[PathKey(path)].emplace_back(fault, count);
}

void HttpServer::AddFaults(std::string_view path, std::initializer_list<HttpFault> faults) {
  // Otherwise an empty queue would be created for the path, and TakeFault relies on finding at
  // least one entry in each queue.
  if (faults.size() == 0) return;
  std::lock_guard lock(mutex_);
  auto& queue = faults_[PathKey(path)];
  for (const HttpFault& fault : faults) queue.emplace_back(fault, 1);
}

void HttpServer::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

// Uses up one turn of the path's first fault. After a reset queued with count 2 and then a delay,
// requests one and two are reset, the third is delayed and the fourth gets Pass.
HttpFault HttpServer::TakeFault(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto found = faults_.find(path);
  if (found == faults_.end()) return HttpFault::Pass();
  auto& queue = found->second;
  // Copied, because the entry may be popped on the next line.
  HttpFault fault = queue.front().first;
  if (--queue.front().second == 0) queue.pop_front();
  if (queue.empty()) faults_.erase(found);
  return fault;
}

std::size_t HttpServer::ReleaseStalled() {
  std::size_t released;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return 0;
    // Swapping in a fresh pipe frees just the stalls that began before this call; later ones wait
    // on the new pipe. The held threads share ownership of the old one, so it lives until they
    // have woken.
    std::shared_ptr<Broadcast> held = std::exchange(release_, Broadcast::Make());
    held->Fire();
    // Clears the count for the whole group at once, so a released Hold does not take itself off.
    released = std::exchange(stalledNow_, 0);
  }
  stallChanged_.notify_all();
  return released;
}

bool HttpServer::WaitForStalled(std::size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The count is of connections stalled now, not of stalls so far. Stop sets it to zero, so a wait
  // for one or more then lasts until the timeout and returns false.
  return stallChanged_.wait_for(lock, timeout, [&] { return stalledNow_ >= count; });
}

bool HttpServer::Stopping() {
  std::lock_guard lock(mutex_);
  return stopping_;
}

HttpEnding HttpServer::EndingFor(int error) {
  // Asked first, because the shutdown in Stop makes a send fail just as a departed client does.
  if (Stopping()) return HttpEnding::ServerStopped;
  // These two errors mean that the send timeout set in AcceptLoop ran out.
  return error == EAGAIN || error == EWOULDBLOCK ? HttpEnding::TimedOut : HttpEnding::ClientClosed;
}

// Parks the connection's thread until a release, a Stop or the client's departure. It sends
// nothing; the caller decides what went out before.
HttpEnding HttpServer::Hold(Connection& connection) {
  std::shared_ptr<Broadcast> release;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return HttpEnding::StalledReleased;
    // Taken under the same lock as the count goes up, so ReleaseStalled either both counts and
    // frees this stall or does neither.
    release = release_;
    ++stalledNow_;
  }
  stallChanged_.notify_all();

  // POLLRDHUP reports that the client closed its side. Input is not asked for, so further bytes
  // from the client do not end the stall.
  pollfd fds[3] = {{connection.socket.Get(), POLLRDHUP, 0},
                   {release->readEnd.Get(), POLLIN, 0},
                   {stop_->readEnd.Get(), POLLIN, 0}};
  while (::poll(fds, 3, -1) < 0 && errno == EINTR) {
  }
  // If the client left at the same moment as a release, the release decides the ending.
  bool released = fds[1].revents != 0 || fds[2].revents != 0;
  if (!released) {
    std::lock_guard lock(mutex_);
    if (release == release_) --stalledNow_;
  }
  stallChanged_.notify_all();
  return released ? HttpEnding::StalledReleased : HttpEnding::ClientClosed;
}

// Returns true when the delay has passed and false when the server is stopping. A failing poll
// counts as time passed.
bool HttpServer::WaitUnlessStopped(std::chrono::milliseconds delay) {
  pollfd fd{stop_->readEnd.Get(), POLLIN, 0};
  auto deadline = std::chrono::steady_clock::now() + delay;
  while (true) {
    // Rounded up, since a remainder of 0.4 ms cut to 0 would end the wait too early. The time left
    // is worked out anew after an interrupted poll, so signals do not lengthen the wait.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    int n = ::poll(&fd, 1, static_cast<int>(left.count()));
    if (n > 0) return false;
    if (n < 0 && errno != EINTR) return true;
  }
}

// Appends what one recv delivers, up to 64 KiB. Timeout, stop, end of input and errors all give
// false, and callers then give up the connection.
bool HttpServer::ReadMore(Connection& connection, std::string& buffer) {
  pollfd fds[2] = {{connection.socket.Get(), POLLIN, 0}, {stop_->readEnd.Get(), POLLIN, 0}};
  int n;
  do {
    n = ::poll(fds, 2, static_cast<int>(options_.idleTimeout.count()));
  } while (n < 0 && errno == EINTR);
  // Stopping wins even if input is waiting.
  if (n <= 0 || fds[1].revents != 0) return false;
  char chunk[kReadChunk];
  ssize_t got;
  do {
    got = ::recv(connection.socket.Get(), chunk, sizeof(chunk), 0);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return false;
  buffer.append(chunk, static_cast<size_t>(got));
  return true;
}

void HttpServer::DrainSendQueue(Connection& connection) {
  // A reset throws away what the kernel has not sent yet; the client must see exactly the bytes counted.
  auto deadline = std::chrono::steady_clock::now() + options_.idleTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int queued = 0;
    // For TCP this is the number of bytes the peer has not acknowledged yet, so zero means that
    // its side has received them all.
    if (::ioctl(connection.socket.Get(), SIOCOUTQ, &queued) != 0 || queued == 0) return;
    if (!WaitUnlessStopped(std::chrono::milliseconds(1))) return;
  }
}

void HttpServer::CloseConnection(Connection& connection, bool reset) {
  std::lock_guard lock(mutex_);
  if (reset && connection.socket.Valid()) {
    // Lingering for zero seconds makes the close send a reset in place of the normal end of the
    // stream.
    linger option{1, 0};
    ::setsockopt(connection.socket.Get(), SOL_SOCKET, SO_LINGER, &option, sizeof(option));
  }
  connection.socket.Reset();
}

void HttpServer::AcceptLoop() {
  BlockSigpipe();  // connection threads inherit the mask
  while (true) {
    pollfd fds[2] = {{listener_.Get(), POLLIN, 0}, {stop_->readEnd.Get(), POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      base::Log::Error("HttpServer", "waiting for connections failed: " + ErrnoText(errno));
      return;
    }
    if (fds[1].revents != 0) return;
    UniqueFd socket(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!socket.Valid()) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
      base::Log::Error("HttpServer", "accept failed: " + ErrnoText(errno));
      // A failure such as running out of descriptors leaves the connection pending and the
      // listener readable, so without this pause the loop would spin.
      if (!WaitUnlessStopped(std::chrono::milliseconds(10))) return;
      continue;
    }
    // Done before the limit is checked, so finished connections do not take up places.
    ReapFinished();

    auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(options_.idleTimeout);
    // Split into seconds and microseconds: 2500 ms becomes 2 and 500000.
    timeval sendTimeout{static_cast<time_t>(timeout.count() / 1000000),
                        static_cast<suseconds_t>(timeout.count() % 1000000)};
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout));
    // Head and body go out in separate sends, and without this option a small body could wait
    // until the client acknowledged the head.
    int one = 1;
    ::setsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));

    auto connection = std::make_unique<Connection>();
    connection->socket = std::move(socket);
    std::lock_guard lock(mutex_);
    if (connections_.size() >= options_.maxConnections) {
      // Answered from this thread without waiting: a client that sends nothing must not hold it up.
      Plan busy = Plan::Text(503);
      std::string head = busy.Head(busy.length, true, false);
      std::string response = head + *busy.memory;
      ssize_t sent =
          ::send(connection->socket.Get(), response.data(), response.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      RequestRecord record;
      record.status = 503;
      // Only bytes beyond the head count as body. A failed send returns -1, and the lower bound
      // turns the negative difference into 0.
      record.bodyBytesSent = static_cast<std::uint64_t>(std::max<ssize_t>(sent - std::ssize(head), 0));
      log_.Add(std::move(record));
      continue;
    }
    Connection& added = *connections_.emplace_back(std::move(connection));
    // The reference stays valid while the list changes, because the list holds pointers and the
    // Connection itself stays put until its thread is joined.
    added.thread = std::thread([this, &added] {
      Serve(added);
      added.finished = true;
    });
  }
}

void HttpServer::ReapFinished() {
  std::list<std::unique_ptr<Connection>> done;
  {
    std::lock_guard lock(mutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
      // Fetched before the splice, after which the iterator belongs to the other list.
      auto next = std::next(it);
      if ((*it)->finished) done.splice(done.end(), connections_, it);
      it = next;
    }
  }
  // Joined outside the lock, so other threads are not held up meanwhile.
  for (auto& connection : done) connection->thread.join();
}

void HttpServer::Serve(Connection& connection) {
  // Outlives a single request: bytes read past the end of one are the start of the next.
  std::string buffer;
  After after = After::KeepAlive;
  // Answers without keep-alive, and the callers leave the loop: the body may be unread, so what
  // follows in the buffer need not be the start of a request.
  auto reject = [&](int status, RequestRecord record) {
    Plan plan = Plan::Text(status);
    after = Send(connection, plan, nullptr, false, std::move(record));
  };

  while (after == After::KeepAlive) {
    size_t headEnd;
    while (true) {
      while (buffer.starts_with("\r\n")) buffer.erase(0, 2);  // stray line ends between requests
      headEnd = buffer.find("\r\n\r\n");
      if (headEnd != std::string::npos || buffer.size() > options_.maxHeaderBytes) break;
      if (!ReadMore(connection, buffer)) {
        CloseConnection(connection, false);
        return;
      }
    }
    // The second test catches a head that arrived complete in one read but is longer than allowed.
    if (headEnd == std::string::npos || headEnd > options_.maxHeaderBytes) {
      reject(431, {});
      break;
    }
    std::optional<HttpRequest> parsed = HttpRequest::ParseHead(std::string_view(buffer).substr(0, headEnd));
    buffer.erase(0, headEnd + 4);
    if (!parsed) {
      reject(400, {});
      break;
    }
    HttpRequest& request = *parsed;
    RequestRecord record;
    record.method = request.method;
    record.path = request.path;
    record.rawPath = request.target.substr(0, request.target.find('?'));

    bool overLimit;
    {
      std::lock_guard lock(mutex_);
      // Counts well-formed heads over all connections. With a limit of 2 the third request and
      // those after it get 503.
      overLimit = ++requestsSeen_ > options_.maxRequests;
    }
    std::uint64_t bodyLength = 0;
    std::optional<std::string_view> contentLength = request.headers.Find("Content-Length");
    if (overLimit) {
      reject(503, std::move(record));
      break;
    }
    // Bodies are read by Content-Length alone, so chunked ones are turned down before their bytes
    // could be taken for a request.
    if (request.headers.Has("Transfer-Encoding")) {
      reject(501, std::move(record));
      break;
    }
    if (contentLength && !ParseDecimal(*contentLength, bodyLength)) {
      reject(400, std::move(record));
      break;
    }
    if (bodyLength > options_.maxBodyBytes) {
      reject(413, std::move(record));
      break;
    }
    // The client is told to go on only if part of the body is still to come and the checks above
    // have passed.
    if (buffer.size() < bodyLength && ListHasToken(request.headers.Find("Expect"), "100-continue")) {
      // The interim reply is no part of the response, so its bytes are counted nowhere else.
      std::uint64_t ignored = 0;
      if (SendAll(connection.socket.Get(), kContinue, {ignored}) != 0) break;
    }
    bool complete = true;
    while (complete && buffer.size() < bodyLength) complete = ReadMore(connection, buffer);
    // A body cut short gets neither an answer nor a record.
    if (!complete) break;
    request.body = buffer.substr(0, bodyLength);
    buffer.erase(0, bodyLength);

    if (std::optional<std::string_view> type = request.headers.Find("Content-Type");
        type && MultipartForm::IsForm(*type)) {
      std::optional<MultipartForm> form = MultipartForm::Parse(*type, request.body);
      if (!form) {
        reject(400, std::move(record));
        break;
      }
      request.form = std::move(*form);
    }
    after = Answer(connection, request, std::move(record));
  }
  // After::Closed means that a fault has already closed the socket in its own way.
  if (after != After::Closed) CloseConnection(connection, false);
}

// Requests that Serve rejects do not get here and so use up no fault. The record keeps the Range
// text as sent, even when it cannot be parsed.
HttpServer::After HttpServer::Answer(Connection& connection, const HttpRequest& request,
                                     RequestRecord record) {
  std::optional<ByteRange> range;
  if (std::optional<std::string_view> value = request.headers.Find("Range")) {
    record.range = std::string(*value);
    range = ParseRange(*value);
  }
  if (range) record.rangeStart = range->start;
  // An HTTP/1.0 client gets its connection closed even if it asks for keep-alive.
  bool keepAlive =
      request.version == "HTTP/1.1" && !ListHasToken(request.headers.Find("Connection"), "close");

  // Pass stands for no fault (not an optional: GCC 12 at -O3 takes an optional fault for uninitialised).
  HttpFault fault = TakeFault(request.path);
  auto is = [&](HttpFault::Kind kind) { return fault.kind == kind; };
  if (is(HttpFault::Kind::Delay)) {
    if (!WaitUnlessStopped(std::chrono::milliseconds(fault.value))) {
      record.ending = HttpEnding::ServerStopped;
      log_.Add(std::move(record));
      return After::Close;
    }
    // The delay is spent, so from here on the request is answered as if nothing were wrong.
    fault = HttpFault::Pass();
  }
  if (is(HttpFault::Kind::StallBeforeHeaders)) {
    record.ending = Hold(connection);
    log_.Add(std::move(record));
    return After::Close;
  }
  if (is(HttpFault::Kind::CloseWithoutReply)) {
    record.ending = HttpEnding::NoReply;
    log_.Add(std::move(record));
    CloseConnection(connection, false);
    return After::Closed;
  }

  // An error status or a substitute body replaces the lookup, so no handler runs; the remaining
  // faults distort the answer that Resolve gives.
  Plan plan = is(HttpFault::Kind::ErrorStatus) ? Plan::Text(static_cast<int>(fault.value))
              : is(HttpFault::Kind::Body)      ? Plan::FromBody("application/octet-stream",
                                                                std::make_shared<const std::string>(fault.body))
                                               : Resolve(request);
  // Error texts and handler answers are not ranged and go out whole.
  if (plan.ranged) {
    if (is(HttpFault::Kind::WrongOffset)) {
      plan.Narrow({fault.value, std::nullopt});
    } else if (range && !is(HttpFault::Kind::IgnoreRange)) {
      plan.Narrow(*range);
    }
  }
  return Send(connection, plan, is(HttpFault::Kind::Pass) ? nullptr : &fault, keepAlive, std::move(record));
}

HttpServer::Plan HttpServer::Resolve(const HttpRequest& request) {
  Handler handler;
  std::pair<std::string, std::shared_ptr<const std::string>> body;
  bool pathKnown = false;
  {
    // Handler and body are copied under the lock and used after it is released, so a handler may
    // itself register bodies or faults without deadlocking.
    std::lock_guard lock(mutex_);
    if (auto found = handlers_.find({request.method, request.path}); found != handlers_.end()) {
      handler = found->second;
    }
    if (auto found = bodies_.find(request.path); found != bodies_.end()) {
      body = found->second;
      pathKnown = true;
    }
    // A path that has a handler for another method is known, which turns the 404 into a 405.
    for (const auto& [key, value] : handlers_) pathKnown = pathKnown || key.second == request.path;
  }

  if (handler) {
    // An exception that left the connection's thread would end the whole process.
    try {
      return Plan::FromResponse(handler(request));
    } catch (const std::exception& error) {
      base::Log::Error("HttpServer",
                       "the handler of " + request.method + " " + request.path + " threw: " + error.what());
    } catch (...) {
      base::Log::Error("HttpServer", "the handler of " + request.method + " " + request.path + " threw");
    }
    return Plan::Text(500);
  }
  if (request.method == "GET") {
    if (body.second) return Plan::FromBody(body.first, body.second);
    // Registered paths hide files: with only a POST handler on "/a", a GET gives 405 even if the
    // root holds a file of that name.
    if (!pathKnown && !root_.empty()) return Plan::FromFile(root_, request.path);
  }
  return Plan::Text(pathKnown ? 405 : 404);
}

HttpServer::After HttpServer::Send(Connection& connection, Plan& plan, const HttpFault* fault, bool keepAlive,
                                   RequestRecord record) {
  auto is = [&](HttpFault::Kind kind) { return fault && fault->kind == kind; };
  const int fd = connection.socket.Get();

  std::uint64_t advertised = plan.length;
  // Bounded so that the subtraction cannot wrap: 5 fewer than a 3-byte body gives 0.
  if (is(HttpFault::Kind::ShortContentLength)) advertised -= std::min(fault->value, advertised);
  const bool withLength = !is(HttpFault::Kind::MissingContentLength);
  // Without a length only the closing connection tells the client where the body ends.
  keepAlive = keepAlive && withLength;
  std::uint64_t toSend = advertised;
  // The head still announces the full length: with a 100-byte body and a fault value of 30, the
  // client is promised 100 and gets 30.
  if (is(HttpFault::Kind::StallAfterBytes) || is(HttpFault::Kind::ResetAfterBytes)) {
    toSend = std::min(fault->value, advertised);
  }

  // Kept apart from the body's count, so the record and the server's total hold body bytes only.
  std::uint64_t headBytes = 0;
  int error = SendAll(fd, plan.Head(advertised, withLength, keepAlive), {headBytes});
  if (error == 0) {
    record.status = plan.status;
    const bool invert = is(HttpFault::Kind::WrongBody) && toSend > 0;
    const Sent body{record.bodyBytesSent, &bodyBytesSent_};
    // For a wrong body of 10 bytes, 9 go out unchanged and the tenth follows inverted. With
    // nothing to send there is no byte to invert.
    error = plan.SendSlice(fd, plan.offset, toSend - (invert ? 1 : 0), body);
    if (error == 0 && invert) error = plan.SendInverted(fd, plan.offset + toSend - 1, body);
  }

  After after = keepAlive ? After::KeepAlive : After::Close;
  if (error != 0) {
    record.ending = EndingFor(error);
    after = After::Close;
  } else if (is(HttpFault::Kind::StallAfterBytes)) {
    record.ending = Hold(connection);
    after = After::Close;
  } else if (is(HttpFault::Kind::ResetAfterBytes)) {
    // The order matters: drain, then reset, or the client could lose bytes that the record counts
    // as sent.
    DrainSendQueue(connection);
    CloseConnection(connection, true);
    record.ending = HttpEnding::Reset;
    after = After::Closed;
  }
  // Logged after the last byte, so a client can have its full answer before the record appears.
  log_.Add(std::move(record));
  return after;
}

}  // namespace servers
