// An update of 2,000 files (200 MiB) from the test server over loopback: downloaded in three groups with
// frames stepped back to back beside `curl --parallel --parallel-max 3` fetching the same URLs into a
// folder ("vs_curl" is curl's wall time over ours), and run as a background update while the host steps
// frames at 60 Hz, for the longest and the 99th-percentile frame (wall time, and the main thread's processor
// time, which a busy machine does not stretch).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "client/ClientRegistration.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/resources/BundleMananger.h"
#include "client/update/UpdatePlan.h"
#include "client/update/VersionSilent.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "platform/crypto/Md5.h"
#include "platform/web/WebRequestService.h"
#include "servers/http/HttpServer.h"

#include "FrameClocks.h"

namespace {

namespace fs = std::filesystem;
using bench::Seconds;
using bench::ThreadSeconds;

// Builds a folder of random files with a version list, serves it from this process and times two
// ways of fetching it. The first benchmark splits the files into three download groups, steps the
// world without pause until each group has finished or paused, then times curl on the same files.
// The second starts the background updater, steps one frame per 1/60 s until the success event
// arrives, and reports how the frame times are spread. Both share one fixture, and each iteration
// gets a new host and an empty data folder.
constexpr std::size_t kFiles = 2000;
// Integer division drops a fraction: 209,715,200 / 2000 gives 104,857 bytes per file.
constexpr std::size_t kFileBytes = 200u * 1024 * 1024 / kFiles;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr const char* kVersion = "12";

struct Fixture {
  fs::path folder;
  std::unique_ptr<servers::HttpServer> server;
  std::vector<UpdateFileInfo> files;

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "keel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder = pattern;
    // The fixed seed gives the same files on every run, and random bytes leave compression nothing
    // to gain.
    std::mt19937_64 random(7);
    std::string content(kFileBytes, '\0');
    std::string list = base::Format("version;{0};0", kVersion);
    for (std::size_t i = 0; i < kFiles; ++i) {
      for (std::size_t at = 0; at < content.size(); at += sizeof(std::uint64_t)) {
        const std::uint64_t word = random();
        // The last word is cut to fit: 104,857 is 13,107 words of 8 bytes plus 1, so the final
        // copy writes one byte.
        std::memcpy(content.data() + at, &word, std::min(sizeof(word), content.size() - at));
      }
      UpdateFileInfo file;
      // File 17 gets the key res/g1/file17 and is stored as root/res/g1/file17.res; the list holds
      // the key without the extension.
      file.key = base::Format("res/g{0}/file{1}", i % 16, i);
      file.abId = file.key;
      // The size is in KiB, rounded up: 104,857 bytes become 103.
      file.size = (kFileBytes + 1023) / 1024;
      file.md5 = platform::Md5::Hex(base::ToBytes(content));
      fs::create_directories((folder / "root" / file.key).parent_path());
      std::ofstream(folder / "root" / (file.key + ".res"), std::ios::binary) << content;
      list += base::Format("\n{0};{1};{2};{3}", file.key, file.abId, file.size, file.md5);
      files.push_back(file);
    }
    std::ofstream(folder / "root" / "res" / "versionsilent.res", std::ios::binary) << list;
    servers::HttpServerOptions options;
    options.root = folder / "root";
    auto started = servers::HttpServer::Start(options);
    if (started.Ok()) server = std::move(started).Value();
  }
  ~Fixture() {
    server.reset();
    std::error_code ignored;
    if (!folder.empty()) fs::remove_all(folder, ignored);
  }

  // An empty data folder, so that every run downloads everything.
  fs::path FreshData(const std::string& name) const {
    // Data folders lie beside root, not in it, so downloads never land among the served files.
    const fs::path data = folder / name;
    std::error_code ignored;
    fs::remove_all(data, ignored);
    fs::create_directories(data);
    return data;
  }
};

// The fixture is built on the first call and lives until the program exits. A null result means
// the run is already marked as skipped, so callers just return.
Fixture* ReadyFixture(benchmark::State& state) {
  static Fixture fixture;
  base::Log::SetFilter(base::Log::Filter::ErrorsOnly);
  if (fixture.server) return &fixture;
  state.SkipWithError("the test server or its files could not be set up");
  return nullptr;
}

// A headless host: the data folder, the routine host and the web request service.
struct Host {
  explicit Host(const fs::path& data) : service(world) {
    world.App().Facts().persistentDataPath = data.string();
    world.App().Facts().packagePath = data.string();
    platform::WebRequestService::SetCurrent(&service);
    world.CreateNode("HostRunner").AddComponent<HostRunner>();
  }
  // Runs before the members are destroyed, so the current-service pointer is cleared while the
  // service still exists.
  ~Host() { platform::WebRequestService::SetCurrent(nullptr); }
  // Must stay above service, which is constructed from it and has to be destroyed before it.
  engine::World world;
  platform::WebRequestService service;
};

// Seconds `curl --parallel --parallel-max 3` takes to fetch every file into the folder; negative when
// curl is absent or failed.
double TimeCurl(const Fixture& fixture, const fs::path& into) {
  const fs::path config = fixture.folder / "curl.config";
  {
    // The inner block closes the stream, so the config is fully written before curl reads it.
    std::ofstream out(config);
    for (const UpdateFileInfo& file : fixture.files) {
      out << "url = \"" << fixture.server->Url("/" + file.key + ".res") << "\"\n";
      out << "output = \"" << (into / (file.key + ".res")).string() << "\"\n";
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execlp("curl", "curl", "-s", "--parallel", "--parallel-max", "3", "--create-dirs", "-K", config.c_str(),
           static_cast<char*>(nullptr));
    // Reached only when execlp fails. _exit skips static destructors, which in the child would
    // delete the fixture's folder under the parent; the status 127 makes the parent return -1.
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return Seconds(start);
}

bool CurlIsThere() {
  return std::system("curl --version > /dev/null 2>&1") == 0;
}

void BM_UpdateInThreeGroups(benchmark::State& state) {
  Fixture* fixture = ReadyFixture(state);
  if (!fixture) return;
  const bool curl = CurlIsThere();
  double oursSeconds = 0;
  double curlSeconds = 0;
  for (auto _ : state) {
    Host host(fixture->FreshData("ours"));
    UpdatePlan::FileList files;
    // Each iteration works on its own copies, so changes made to the entries while downloading do
    // not reach the fixture's list.
    for (const UpdateFileInfo& file : fixture->files) files.push_back(std::make_shared<UpdateFileInfo>(file));
    if (!UpdatePlan::Locate(files, BundleMananger::OutPath(), fixture->server->BaseUrl(), kVersion)) {
      state.SkipWithError("the files could not be located");
      return;
    }
    // Locating the files stays outside the measured time; building the groups is inside it.
    const auto start = std::chrono::steady_clock::now();
    const auto groups = UpdatePlan::BuildGroups(files, 3);
    for (const auto& group : groups) group->StartDownload();
    const auto finished = [&] {
      // A group paused on an error counts as finished too, or the loop would never end; the check
      // after the loop tells the two apart.
      return std::all_of(groups.begin(), groups.end(),
                         [](const auto& g) { return g->IsAllDownload() || g->IsErrorPause(); });
    };
    while (!finished()) host.world.Step(kFrameSeconds);
    const double seconds = Seconds(start);
    if (!std::all_of(groups.begin(), groups.end(), [](const auto& g) { return g->IsAllDownload(); })) {
      state.SkipWithError("a group paused on a failed file");
      return;
    }
    // With UseManualTime only this value counts, so the host's setup and the curl run stay out of
    // the reported time.
    state.SetIterationTime(seconds);
    oursSeconds += seconds;
    if (curl) {
      const double theirs = TimeCurl(*fixture, fixture->FreshData("curl"));
      if (theirs < 0) {
        state.SkipWithError("the curl command failed");
        return;
      }
      curlSeconds += theirs;
    }
  }
  const double bytes = static_cast<double>(kFiles * kFileBytes) * static_cast<double>(state.iterations());
  state.counters["ours_MiB/s"] = bytes / oursSeconds / (1024 * 1024);
  if (curl) {
    state.counters["curl_MiB/s"] = bytes / curlSeconds / (1024 * 1024);
    // Above 1 means ours was faster: 3 s for curl against 2 s for ours gives 1.5.
    state.counters["vs_curl"] = curlSeconds / oursSeconds;
  } else {
    state.SetLabel("curl is not installed: the curl half was skipped");
  }
}
BENCHMARK(BM_UpdateInThreeGroups)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The background updater brings an empty data folder to the server's version while frames start every
// 1/60 s, as in a game; each frame's own time is measured.
void BM_BackgroundUpdateAt60Hz(benchmark::State& state) {
  Fixture* fixture = ReadyFixture(state);
  if (!fixture) return;
  GameConst::isFullPackage = false;
  std::vector<double> frames;
  std::vector<double> frameCpu;
  double seconds = 0;
  for (auto _ : state) {
    Host host(fixture->FreshData("background"));
    VersionSilent::clear();
    VersionSilent& updater = VersionSilent::Instance();
    updater.Init(kVersion, fixture->server->BaseUrl() + "/");
    bool done = false;
    updater.SetEventCallback([&done](CheckVersionMsg& msg) {
      // No other event ends the loop, so an update that fails runs into the 600 s limit and is
      // reported as unfinished.
      if (msg.e == CHECK_VERSION_EVENT::DownloadAllFileSuccess) done = true;
    });
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (!done && Seconds(start) < 600) {
      const auto frameStart = std::chrono::steady_clock::now();
      const double cpuStart = ThreadSeconds();
      host.world.Step(kFrameSeconds);
      frames.push_back(Seconds(frameStart));
      frameCpu.push_back(ThreadSeconds() - cpuStart);
      // The deadline advances from the previous one, not from now. After a 20 ms first frame the
      // 16.7 ms deadline has passed, so the next frame starts at once and the one after it is due
      // at 33.3 ms.
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(kFrameSeconds));
      std::this_thread::sleep_until(next);
    }
    seconds += Seconds(start);
    // Cleared while done and host are still in scope, since the callback holds a reference to
    // done.
    VersionSilent::clear();
    if (!done) {
      state.SkipWithError("the background update did not finish");
      return;
    }
  }
  std::sort(frames.begin(), frames.end());
  // Sorted apart from the wall times, so the longest of each may come from different frames.
  std::sort(frameCpu.begin(), frameCpu.end());
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["longest_frame_cpu_ms"] = frameCpu.back() * 1000;
  // With 1,000 frames this picks index 990 of the ascending order.
  state.counters["p99_frame_cpu_ms"] = frameCpu[frameCpu.size() * 99 / 100] * 1000;
  state.counters["longest_frame_ms"] = frames.back() * 1000;
  state.counters["p99_frame_ms"] = frames[frames.size() * 99 / 100] * 1000;
  state.counters["median_frame_ms"] = frames[frames.size() / 2] * 1000;
  // Times are in seconds, and upper_bound leaves out a frame of exactly 4 ms.
  state.counters["frames_over_4ms"] =
      static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 0.004));
  state.counters["update_s"] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BackgroundUpdateAt60Hz)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
