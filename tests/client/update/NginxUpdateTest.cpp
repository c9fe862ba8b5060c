// The foreground update against the static server that studios put behind their CDN: nginx serves a
// real update folder, the client checks, downloads in three groups, survives a cut connection by resuming
// with a range request, and writes the new list. The resource URL ends in "/", so every file's URL holds
// "//", as real configurations often do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "NginxServer.h"
#include "TempDir.h"
#include "UpdateListText.h"
#include "client/core/HostRunner.h"
#include "client/net/NetFixture.h"
#include "client/update/VersionChecker.h"
#include "client/update/VersionSilent.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

namespace fs = std::filesystem;
using E = CHECK_VERSION_EVENT;

constexpr std::size_t kFastBytes = 96 * 1024;
constexpr std::size_t kBigBytes = 160 * 1024;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Bytes that differ along the file, so a resume from a wrong offset shows in the MD5.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 251) & 0xff);
  return bytes;
}

class NginxUpdateTest : public NetTest {
 protected:
  NginxUpdateTest() {
    world().App().Facts().packagePath = package.Path().string();
    world().App().Facts().persistentDataPath = data.Path().string();
    world().CreateNode("HostRunner").AddComponent<HostRunner>();
    GameConst::isFullPackage = true;
    VersionChecker::clear();
    VersionSilent::clear();
    VersionChecker::Instance()->SetEventCallback([this](CheckVersionMsg& m) { events.push_back(m.e); });
  }
  ~NginxUpdateTest() override {
    VersionChecker::Instance()->Dispose();
    VersionSilent::Instance().Dispose();
  }

  bool Arrived(E e) const { return std::find(events.begin(), events.end(), e) != events.end(); }

  TempDir package;
  TempDir data;
  TempDir site;
  std::vector<E> events;
};

TEST_F(NginxUpdateTest, AFullUpdateFromNginxResumesACutConnection) {
  if (!NginxServer::Program()) GTEST_SKIP() << "nginx is not installed here (scripts/setup installs it)";
  Files files = {{"res/big", Pattern(kBigBytes)}};
  for (const char* key : {"res/a", "res/b", "res/ui/c", "res/ui/d", "res/ui/e", "res/scenes/f"})
    files[key] = std::string(key) + " of version 2";
  for (const auto& [key, content] : files) site.Write("cdn/" + key + ".res", content);
  site.Write("cdn/res/version.res", ListText("2", files));
  // The big file comes quickly up to kFastBytes, then slowly: the test cuts it in the slow part.
  auto nginx = NginxServer::Start(site.Path(), "    location = /cdn/res/big.res { limit_rate_after " +
                                                   std::to_string(kFastBytes) + "; limit_rate 8k; }");
  ASSERT_TRUE(nginx.Ok()) << nginx.Error();
  package.Write("res/version.res", "version;1;0");
  VersionChecker& checker = *VersionChecker::Instance();
  checker.Init(nullptr);
  ASSERT_TRUE(PumpUntil([&] { return checker.IsInited(); }));

  server->Http().SetReply("version/check",
                          R"({"code":10000,"resversion":2,"resPath":")" + (*nginx)->BaseUrl() + "/cdn/\"}");
  checker.SendCheckVerion();
  ASSERT_TRUE(PumpUntil([&] { return Arrived(E::CheckNeedUpdateFileSuccess); }));
  ASSERT_EQ(checker.downloadGroups->size(), 3u);

  checker.StartDownload(20);
  const fs::path partial = data.Path() / "res/big.res.2.download";
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(partial) && fs::file_size(partial) > kFastBytes; }));
  // The connection is cut: the partial file stays, and the next start asks for the rest only.
  checker.StopDownload();
  const std::uintmax_t held = fs::file_size(partial);
  checker.StartDownload(20);
  ASSERT_TRUE(PumpUntil([&] { return Arrived(E::DownloadAllFileSuccess); }, std::chrono::seconds(20)));

  for (const auto& [key, content] : files)
    EXPECT_EQ(Md5(ReadAll(data.Path() / (key + ".res"))), Md5(content)) << key;
  EXPECT_EQ(checker.GetCurVerionCode(), "2");
  EXPECT_FALSE(fs::exists(partial));
  EXPECT_FALSE(fs::exists(data.Path() / "res/version.res.update"));

  // nginx logs the cut request once it notices the client went, which may take it a moment.
  std::vector<NginxRequest> bigRequests;
  ASSERT_TRUE(PumpUntil([&] {
    bigRequests.clear();
    for (const NginxRequest& request : (*nginx)->Requests())
      if (request.target == "/cdn//res/big.res") bigRequests.push_back(request);
    return bigRequests.size() == 2;
  }));
  for (const NginxRequest& request : (*nginx)->Requests())
    EXPECT_TRUE(request.status == 200 || request.status == 206) << request.target << " " << request.status;
  EXPECT_EQ(bigRequests[0].range, "bytes=0-");
  EXPECT_EQ(bigRequests[1].range, "bytes=" + std::to_string(held) + "-");
  EXPECT_EQ(bigRequests[1].status, 206);
  EXPECT_EQ(bigRequests[1].bodyBytes, kBigBytes - held);
}

}  // namespace
}  // namespace keel::test
