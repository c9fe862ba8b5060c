// The background updater alone in a headless host, for the kill test: it reads the data folder's
// background list and brings it to the server's version, stepping frames as fast as it can, then exits
// with 0. Every log line goes to standard output.
//
//   keel_update_host DATA_FOLDER RES_URL VERSION
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "base/Log.h"
#include "client/ClientRegistration.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/update/VersionSilent.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "platform/web/WebRequestService.h"

namespace {

constexpr double kFrameDelta = 1.0 / 60.0;
constexpr auto kLongestRun = std::chrono::seconds(120);

class StdoutSink : public base::LogSink {
 public:
  void Write(const base::LogEntry& entry) override {
    std::printf("[%s] %s\n", base::LogLevelName(entry.level), entry.Line().c_str());
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::printf("usage: keel_update_host DATA_FOLDER RES_URL VERSION\n");
    return 2;
  }
  const std::string version = argv[3];
  base::Log::RemoveAllSinks();
  base::Log::AddSink(std::make_shared<StdoutSink>());

  engine::World world;
  world.App().Facts().persistentDataPath = argv[1];
  world.App().Facts().packagePath = argv[1];
  RegisterClientTypes();
  platform::WebRequestService web(world);
  platform::WebRequestService::SetCurrent(&web);
  world.CreateNode("HostRunner").AddComponent<HostRunner>();
  GameConst::isFullPackage = false;

  VersionSilent& updater = VersionSilent::Instance();
  updater.Init(version, argv[2]);
  bool done = false;
  updater.SetEventCallback([&done](CheckVersionMsg& msg) {
    if (msg.e == CHECK_VERSION_EVENT::DownloadAllFileSuccess) done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
  while (!done && !(updater.IsInited() && updater.GetCurVerionCode() == version)) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::printf("[error] keel_update_host: not current after %lld seconds\n",
                  static_cast<long long>(kLongestRun.count()));
      return 1;
    }
    world.Step(kFrameDelta);
  }
  updater.Dispose();
  platform::WebRequestService::SetCurrent(nullptr);
  std::printf("[info] keel_update_host: current at version %s\n", version.c_str());
  return 0;
}
