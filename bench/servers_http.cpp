// Download throughput of the test HTTP server: a 256 MiB file (sent with sendfile) and a 256 MiB body
// held in memory, each over a fresh loopback connection per iteration.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "servers/http/HttpServer.h"
#include "servers/http/UniqueFd.h"

namespace {

// Times whole downloads from a server that runs in the benchmark's own process. The first run to
// ask for the shared state writes the file, starts the server and registers the memory body; later
// runs reuse it. Each iteration then sends one GET, counts the bytes after the response head until
// the stream ends, and compares the count with kSize.
constexpr std::uint64_t kSize = 256ull * 1024 * 1024;

struct Served {
  std::filesystem::path folder;
  std::unique_ptr<servers::HttpServer> server;

  Served() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder = pattern;
    std::string body(kSize, '\0');
    // The bytes repeat every 256 positions: i = 9 gives 279, stored as the byte 23.
    for (std::uint64_t i = 0; i < kSize; ++i) body[i] = static_cast<char>(i * 31);
    std::ofstream(folder / "big.bin", std::ios::binary)
        .write(body.data(), static_cast<std::streamsize>(kSize));
    servers::HttpServerOptions options;
    options.root = folder;
    auto started = servers::HttpServer::Start(options);
    // Leaves server null, which BM_Download turns into a skipped run; the destructor still removes
    // the folder.
    if (!started.Ok()) return;
    server = std::move(started).Value();
    server->ServeBody("/memory", std::move(body));
  }
  ~Served() {
    // The server goes first, so that it is not serving from the folder while that is deleted.
    server.reset();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

Served& Shared() {
  static Served served;
  return served;
}

// Reads the whole response to one GET and returns the bytes that followed the head.
std::uint64_t Download(std::uint16_t port, const std::string& path, std::vector<char>& buffer) {
  servers::UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return 0;
  // Connection: close asks the server to end the stream after the response, which is what ends the
  // read loop below.
  std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  if (::send(socket.Get(), request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size())) {
    return 0;
  }
  std::string head;  // until it holds the blank line that ends the head
  bool inHead = true;
  std::uint64_t body = 0;
  while (true) {
    ssize_t n = ::recv(socket.Get(), buffer.data(), buffer.size(), 0);
    // End of stream and a receive error both stop the loop; the caller tells them apart by the
    // byte count.
    if (n <= 0) break;
    if (!inHead) {
      body += static_cast<std::uint64_t>(n);
      continue;
    }
    head.append(buffer.data(), static_cast<size_t>(n));
    if (size_t end = head.find("\r\n\r\n"); end != std::string::npos) {
      // The read that completes the head may already carry body bytes: 200 bytes with the blank
      // line at 120 leave 200 - 124 = 76.
      body = head.size() - (end + 4);
      inHead = false;
    }
  }
  return body;
}

void BM_Download(benchmark::State& state, const char* path) {
  Served& served = Shared();
  if (!served.server) {
    state.SkipWithError("the server did not start");
    return;
  }
  std::vector<char> buffer(4 * 1024 * 1024);
  for (auto _ : state) {
    if (Download(served.server->Port(), path, buffer) != kSize) {
      state.SkipWithError("short download");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

BENCHMARK_CAPTURE(BM_Download, file, "/big.bin")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Download, memory, "/memory")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
