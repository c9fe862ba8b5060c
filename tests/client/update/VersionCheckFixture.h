// The foreground checker's world: the game server answers the version check, the test HTTP server serves
// the update folder, with the package and data folders and HostRunner; frames are stepped until an event
// arrives. Shared by the checker's and the update screen's tests.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "UpdateListText.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/net/NetFixture.h"
#include "client/update/VersionChecker.h"
#include "client/update/VersionSilent.h"
#include "engine/Node.h"
#include "servers/http/HttpServer.h"

namespace keel::test {

class VersionCheckTest : public NetTest {
 protected:
  using E = CHECK_VERSION_EVENT;

  VersionCheckTest() {
    world().App().Facts().packagePath = package.Path().string();
    world().App().Facts().persistentDataPath = data.Path().string();
    world().CreateNode("HostRunner").AddComponent<HostRunner>();
    GameConst::isFullPackage = true;
    VersionChecker::clear();
    VersionSilent::clear();
    auto started = servers::HttpServer::Start({.root = updates.Path()});
    EXPECT_TRUE(started.Ok()) << started.Error();
    if (started.Ok()) updateServer = std::move(started).Value();
    checker().SetEventCallback([this](CheckVersionMsg& message) { events.push_back(message.e); });
  }
  ~VersionCheckTest() override {
    checker().Dispose();
    VersionSilent::Instance().Dispose();
  }

  VersionChecker& checker() { return *VersionChecker::Instance(); }

  // The update server's folder and list of version `code`; the local list is packaged at version 1.
  void Publish(const std::string& code, const Files& files) {
    for (const auto& [key, content] : files) updates.Write(key + ".res", content);
    updates.Write("res/version.res", ListText(code, files));
  }
  std::string Reply(int code, int resversion, const std::string& extra = "") const {
    return "{\"code\":" + std::to_string(code) + ",\"resversion\":" + std::to_string(resversion) +
           ",\"resPath\":\"" + updateServer->BaseUrl() + "/\"" + extra + "}";
  }
  void Boot(const std::string& packagedList) {
    package.Write("res/version.res", packagedList);
    bool read = false;
    checker().Init([&](bool ok) { read = ok; });
    ASSERT_TRUE(PumpUntil([&] { return checker().IsInited(); }));
    EXPECT_TRUE(read);
  }
  // Steps frames until the event has arrived.
  bool PumpUntilEvent(E e) {
    return PumpUntil([&] { return std::find(events.begin(), events.end(), e) != events.end(); });
  }
  // The events with each run of progress events (13) shown once.
  std::vector<int> Sequence() const {
    std::vector<int> shown;
    for (E e : events) {
      if (e == E::DownloadSingleFileProgress && !shown.empty() && shown.back() == 13) continue;
      shown.push_back(static_cast<int>(e));
    }
    return shown;
  }
  std::vector<servers::RequestRecord> RequestsFor(const std::string& path) const {
    std::vector<servers::RequestRecord> found;
    for (const servers::RequestRecord& record : updateServer->Requests().Records())
      if (record.path == path) found.push_back(record);
    return found;
  }
  std::filesystem::path DataList() const { return data.Path() / "res/version.res"; }

  TempDir package;
  TempDir data;
  TempDir updates;
  std::unique_ptr<servers::HttpServer> updateServer;
  std::vector<E> events;
};

}  // namespace keel::test
