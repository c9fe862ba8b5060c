// A small HTTP/1.1 server that tests and benchmarks start on 127.0.0.1: files below a root folder,
// bodies and handlers registered per path, and faults scripted per path. Safe to call from any thread;
// handlers run on the connection threads, several at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "base/Bytes.h"
#include "base/Result.h"
#include "servers/http/HttpFault.h"
#include "servers/http/HttpRequest.h"
#include "servers/http/HttpResponse.h"
#include "servers/http/RequestLog.h"
#include "servers/http/UniqueFd.h"

namespace servers {

struct HttpServerOptions {
  std::filesystem::path root;  // GET serves the files below it; empty serves no files
  std::uint16_t port = 0;      // 0: the system picks a free one
  // A connection that sends no bytes, or takes none of a response, for this long is closed.
  std::chrono::milliseconds idleTimeout{10000};
  std::size_t maxRequests = 100000;  // requests past this many are answered 503
  std::size_t maxConnections = 64;   // connections open at once; more are answered 503
  std::size_t maxHeaderBytes = 64 * 1024;
  std::size_t maxBodyBytes = 64 * 1024 * 1024;
};

class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  // Listens on 127.0.0.1 at the options' port; fails when it cannot listen or the root is missing.
  static base::Result<std::unique_ptr<HttpServer>> Start(HttpServerOptions options = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Closes the listener, releases every stall, ends every connection and joins every thread; a handler
  // still running is waited for. Call it (or the destructor) from one thread.
  void Stop();

  std::uint16_t Port() const { return port_; }
  std::string BaseUrl() const;                   // "http://127.0.0.1:PORT"
  std::string Url(std::string_view path) const;  // BaseUrl() followed by the path

  // GET of that path answers the body (with ranges, as for files). Paths are keyed as requests are:
  // percent-decoded with repeated slashes collapsed.
  void ServeBody(std::string_view path, std::string body,
                 std::string contentType = "application/octet-stream");
  // Requests of that method and path go to the handler; it wins over bodies and files. A path with a
  // handler or body answers 405 to other methods and serves no file. A handler that throws answers 500.
  void Handle(std::string method, std::string_view path, Handler handler);

  // The next `count` requests of the path play the fault, after the faults added before it.
  void AddFault(std::string_view path, HttpFault fault, std::size_t count = 1);
  // The next requests of the path play these in order, one each (HttpFault::Pass() answers normally).
  void AddFaults(std::string_view path, std::initializer_list<HttpFault> faults);
  void ClearFaults();

  // Releases the connections that stalls hold now and returns how many; they then close.
  std::size_t ReleaseStalled();
  // Waits until at least `count` connections are held by stalls; false when the time-out passed first.
  bool WaitForStalled(std::size_t count, std::chrono::milliseconds timeout);

  const RequestLog& Requests() const { return log_; }
  RequestLog& Requests() { return log_; }
  // Body bytes sent so far over all connections, counted as they go out (responses still running too).
  std::uint64_t BodyBytesSent() const { return bodyBytesSent_.load(); }

 private:
  struct Broadcast;
  struct Connection;
  struct Plan;
  enum class After { KeepAlive, Close, Closed };

  explicit HttpServer(HttpServerOptions options);

  void AcceptLoop();
  void ReapFinished();
  void Serve(Connection& connection);
  After Answer(Connection& connection, const HttpRequest& request, RequestRecord record);
  After Send(Connection& connection, Plan& plan, const HttpFault* fault, bool keepAlive,
             RequestRecord record);
  Plan Resolve(const HttpRequest& request);
  // The path's next fault, or Pass.
  HttpFault TakeFault(const std::string& path);
  HttpEnding Hold(Connection& connection);
  // False when the server stopped before the delay passed.
  bool WaitUnlessStopped(std::chrono::milliseconds delay);
  // Appends what the client sent next; false on the idle time-out, end of stream or stop.
  bool ReadMore(Connection& connection, std::string& buffer);
  void DrainSendQueue(Connection& connection);
  void CloseConnection(Connection& connection, bool reset);
  bool Stopping();
  HttpEnding EndingFor(int error);

  HttpServerOptions options_;
  std::filesystem::path root_;  // canonical
  UniqueFd listener_;
  std::uint16_t port_ = 0;
  RequestLog log_;
  std::atomic<std::uint64_t> bodyBytesSent_{0};

  std::mutex mutex_;
  bool stopping_ = false;
  std::shared_ptr<Broadcast> stop_;
  std::shared_ptr<Broadcast> release_;
  std::size_t stalledNow_ = 0;
  std::condition_variable stallChanged_;
  std::size_t requestsSeen_ = 0;
  std::map<std::string, std::pair<std::string, std::shared_ptr<const std::string>>> bodies_;  // type, body
  std::map<std::pair<std::string, std::string>, Handler> handlers_;  // (method, path) -> handler
  std::map<std::string, std::deque<std::pair<HttpFault, std::size_t>>> faults_;
  std::list<std::unique_ptr<Connection>> connections_;
  std::thread acceptThread_;
};

}  // namespace servers
