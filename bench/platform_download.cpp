// A 256 MiB download from the test server through a streaming handler that appends to a file, timed
// beside the curl command fetching the same URL into a file. "vs_curl" is our throughput over curl's.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/World.h"
#include "platform/web/DownloadHandler.h"
#include "platform/web/FreeWith.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebRequestService.h"
#include "servers/http/HttpServer.h"

namespace {

constexpr std::size_t kFileBytes = 256u * 1024 * 1024;

// Appends what arrives to a file, as a resumable downloader does with its ".download" file.
class AppendToFile : public platform::DownloadHandler {
 public:
  explicit AppendToFile(const std::string& path) : file_(std::fopen(path.c_str(), "ab")) {
    if (file_) std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  }
  bool OnData(base::ByteView bytes) override {
    return file_ && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size();
  }
  void OnComplete(platform::WebOutcome) override { file_.reset(); }

 private:
  std::unique_ptr<std::FILE, platform::FreeWith<std::fclose>> file_;
};

struct Fixture {
  std::filesystem::path folder;
  std::unique_ptr<servers::HttpServer> server;

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder = pattern;
    std::filesystem::create_directories(folder / "root");
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 131 + i / 251);
    std::unique_ptr<std::FILE, platform::FreeWith<std::fclose>> out(
        std::fopen((folder / "root" / "big.bin").c_str(), "wb"));
    for (std::size_t written = 0; out && written < kFileBytes; written += block.size()) {
      std::fwrite(block.data(), 1, block.size(), out.get());
    }
    out.reset();
    servers::HttpServerOptions options;
    options.root = folder / "root";
    auto started = servers::HttpServer::Start(options);
    if (started.Ok()) server = std::move(started).Value();
  }
  ~Fixture() {
    server.reset();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds the curl command takes to fetch the URL into the file; negative when it failed.
double TimeCurlCommand(const std::string& url, const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execlp("curl", "curl", "-s", "-o", path.c_str(), url.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return Seconds(start);
}

void BM_DownloadThroughHandler(benchmark::State& state) {
  static Fixture fixture;
  if (!fixture.server) {
    state.SkipWithError("the test server or its file could not be set up");
    return;
  }
  base::Log::SetFilter(base::Log::Filter::ErrorsOnly);
  const std::string url = fixture.server->Url("/big.bin");
  const std::string ours = (fixture.folder / "ours.download").string();
  const std::string theirs = (fixture.folder / "curl.download").string();
  double oursSeconds = 0;
  double curlSeconds = 0;

  for (auto _ : state) {
    std::filesystem::remove(ours);
    engine::World world;
    platform::WebRequestService service(world);
    platform::WebRequestService::SetCurrent(&service);
    const auto start = std::chrono::steady_clock::now();
    auto request = platform::WebRequest::Get(url);
    request->SetDownloadHandler(std::make_shared<AppendToFile>(ours));
    request->Send();
    while (!request->IsDone()) world.Step(1.0 / 60);
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    oursSeconds += seconds;
    if (!request->Succeeded() || std::filesystem::file_size(ours) != kFileBytes) {
      state.SkipWithError(("the download failed: " + request->Error()).c_str());
      return;
    }

    const double curl = TimeCurlCommand(url, theirs);
    if (curl < 0) {
      state.SkipWithError("the curl command failed");
      return;
    }
    curlSeconds += curl;
  }
  const double bytes = static_cast<double>(kFileBytes) * static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["curl_MiB/s"] = bytes / curlSeconds / (1024 * 1024);
  state.counters["ours_MiB/s"] = bytes / oursSeconds / (1024 * 1024);
  state.counters["vs_curl"] = curlSeconds / oursSeconds;
}
BENCHMARK(BM_DownloadThroughHandler)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
