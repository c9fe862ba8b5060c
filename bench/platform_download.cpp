// A 256 MiB download from the test server through a streaming handler that appends to a file: timed
// with frames stepped back to back beside the curl command fetching the same URL into a file ("vs_curl"
// is our throughput over curl's), and stepped at 60 frames a second as a game does, for the longest
// frame the download causes (wall time, and the main thread's processor time).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "engine/World.h"
#include "platform/web/DownloadHandler.h"
#include "platform/web/FreeWith.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebRequestService.h"
#include "servers/http/HttpServer.h"

#include "FrameClocks.h"

namespace {

using bench::Seconds;
using bench::ThreadSeconds;

constexpr std::size_t kFileBytes = 256u * 1024 * 1024;
constexpr double kFrameSeconds = 1.0 / 60;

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

struct LongestFrame {
  double wall = 0;
  double cpu = 0;  // the main thread's processor time
};

// Sends the download and steps frames until it is done, each frame timed. Paced, a frame starts every
// 1/60 s as in a game, and the thread sleeps out the rest of it.
LongestFrame Download(const std::string& url, const std::string& path, bool paced, std::string& error) {
  engine::World world;
  platform::WebRequestService service(world);
  platform::WebRequestService::SetCurrent(&service);
  auto request = platform::WebRequest::Get(url);
  request->SetDownloadHandler(std::make_shared<AppendToFile>(path));
  request->Send();
  LongestFrame longest;
  auto frameStart = std::chrono::steady_clock::now();
  while (!request->IsDone()) {
    const double cpuStart = ThreadSeconds();
    world.Step(kFrameSeconds);
    longest.cpu = std::max(longest.cpu, ThreadSeconds() - cpuStart);
    longest.wall = std::max(longest.wall, Seconds(frameStart));
    if (paced) {
      frameStart += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(kFrameSeconds));
      std::this_thread::sleep_until(frameStart);
    } else {
      frameStart = std::chrono::steady_clock::now();
    }
  }
  if (!request->Succeeded())
    error = "the download failed: " + request->Error();
  else if (std::filesystem::file_size(path) != kFileBytes)
    error = "the downloaded file has the wrong size";
  return longest;
}

// The server and its file, made once; null, after telling the benchmark why, when they are not there.
Fixture* ReadyFixture(benchmark::State& state) {
  static Fixture fixture;
  base::Log::SetFilter(base::Log::Filter::ErrorsOnly);
  if (fixture.server) return &fixture;
  state.SkipWithError("the test server or its file could not be set up");
  return nullptr;
}

struct Timing {
  double seconds = 0;
  LongestFrame longestFrame;
};

// Downloads the file into a file that does not exist yet, so that no run pays for truncating the last
// one; false, after telling the benchmark, when the download failed.
bool DownloadAfresh(benchmark::State& state, const Fixture& fixture, bool paced, Timing& timing) {
  const std::string path = (fixture.folder / "ours.download").string();
  std::filesystem::remove(path);
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  timing.longestFrame = Download(fixture.server->Url("/big.bin"), path, paced, error);
  timing.seconds = Seconds(start);
  if (error.empty()) return true;
  state.SkipWithError(error.c_str());
  return false;
}

double MiBPerSecond(benchmark::State& state, double seconds) {
  return static_cast<double>(kFileBytes) * static_cast<double>(state.iterations()) / seconds / (1024 * 1024);
}

void BM_DownloadThroughHandler(benchmark::State& state) {
  Fixture* fixture = ReadyFixture(state);
  if (!fixture) return;
  const std::string theirs = (fixture->folder / "curl.download").string();
  double oursSeconds = 0;
  double curlSeconds = 0;
  for (auto _ : state) {
    Timing ours;
    if (!DownloadAfresh(state, *fixture, false, ours)) return;
    state.SetIterationTime(ours.seconds);
    oursSeconds += ours.seconds;

    std::filesystem::remove(theirs);
    const double curl = TimeCurlCommand(fixture->server->Url("/big.bin"), theirs);
    if (curl < 0) {
      state.SkipWithError("the curl command failed");
      return;
    }
    curlSeconds += curl;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(kFileBytes) * state.iterations());
  state.counters["curl_MiB/s"] = MiBPerSecond(state, curlSeconds);
  state.counters["ours_MiB/s"] = MiBPerSecond(state, oursSeconds);
  state.counters["vs_curl"] = curlSeconds / oursSeconds;
}
BENCHMARK(BM_DownloadThroughHandler)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DownloadAt60Hz(benchmark::State& state) {
  Fixture* fixture = ReadyFixture(state);
  if (!fixture) return;
  LongestFrame longest;
  double seconds = 0;
  for (auto _ : state) {
    Timing paced;
    if (!DownloadAfresh(state, *fixture, true, paced)) return;
    longest.wall = std::max(longest.wall, paced.longestFrame.wall);
    longest.cpu = std::max(longest.cpu, paced.longestFrame.cpu);
    seconds += paced.seconds;
  }
  state.counters["longest_frame_ms"] = longest.wall * 1000;
  state.counters["longest_frame_cpu_ms"] = longest.cpu * 1000;
  state.counters["paced_MiB/s"] = MiBPerSecond(state, seconds);
}
BENCHMARK(BM_DownloadAt60Hz)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
