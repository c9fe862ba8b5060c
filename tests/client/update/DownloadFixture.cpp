/*
 * Runs a real HTTP server over a temporary folder and gives the download tests their files, their
 * frames and a view of the requests. Serve writes a file into the folder and builds its update
 * record, PumpUntil steps frames while the client and the server work, and RequestsOf and
 * RangeStarts read the server's log. Two clocks are involved: waits are bounded by real time,
 * while DownloadClock reads a number that the test moves.
 */
#include "DownloadFixture.h"

#include <chrono>
#include <thread>

#include "base/Bytes.h"
#include "client/resources/BundleMananger.h"
#include "client/update/DownloadClock.h"
#include "client/update/UpdatePlan.h"
#include "platform/crypto/Md5.h"

namespace keel::test {

namespace fs = std::filesystem;

DownloadTest::DownloadTest() {
  servers::HttpServerOptions options;
  options.root = served.Path();
  auto started = servers::HttpServer::Start(options);
  // A constructor cannot use the fatal assertions, so a failed start is recorded and server stays
  // null.
  EXPECT_TRUE(started.Ok()) << started.Error();
  if (started.Ok()) server = std::move(started).Value();
  DownloadClock::SetSource([this] { return clock; });
}

DownloadTest::~DownloadTest() {
  // The source captures this fixture, so it is removed before the clock member goes away.
  DownloadClock::SetSource({});
  if (server) server->Stop();
}

std::shared_ptr<UpdateFileInfo> DownloadTest::Serve(const std::string& key, std::size_t bytes) {
  std::string content(bytes, '\0');
  // Seeding from the key gives different keys different content, so a mix-up between files shows
  // in the comparison. The high byte is used because the low bits of such a generator repeat
  // quickly.
  std::uint32_t state = static_cast<std::uint32_t>(std::hash<std::string>()(key));
  for (char& c : content) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  served.Write(key + ".res", content);
  auto file = std::make_shared<UpdateFileInfo>();
  file->key = key;
  file->abId = key;
  // The size is in units of 1024 bytes, rounded up: 2000 bytes give 2.
  file->size = (bytes + 1023) / 1024;
  file->md5 = platform::Md5::Hex(base::ToBytes(content));
  // Locate fills in the paths of the record through the shared pointer, so the file returned below
  // already has them.
  const auto located = UpdatePlan::Locate({file}, BundleMananger::OutPath(), server->BaseUrl(), kVersionCode);
  EXPECT_TRUE(located.Ok());
  return file;
}

std::string DownloadTest::Served(const std::string& key) const {
  return ReadTextFile(served.Path() / (key + ".res"));
}

bool DownloadTest::PumpUntil(const std::function<bool()>& holds, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the condition did not hold within " << seconds << " s";
      return false;
    }
    Step();
    // Frames are cheap; the server's threads need the processor too.
    std::this_thread::yield();
  }
  return true;
}

std::vector<servers::RequestRecord> DownloadTest::RequestsOf(const std::string& key,
                                                             std::size_t count) const {
  // Rebuilds the list on each pass, for up to five seconds, and returns what it has even if that
  // is fewer than count. With a count of 0 it looks once and does not wait. No frames are stepped
  // here.
  std::vector<servers::RequestRecord> found;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    found.clear();
    for (const servers::RequestRecord& record : server->Requests().Records()) {
      if (record.path == UrlPath(key)) found.push_back(record);
    }
  } while (found.size() < count && std::chrono::steady_clock::now() < deadline &&
           (std::this_thread::sleep_for(std::chrono::milliseconds(1)), true));
  return found;
}

std::vector<std::uint64_t> DownloadTest::RangeStarts(const std::string& key, std::size_t count) const {
  std::vector<std::uint64_t> starts;
  for (const servers::RequestRecord& record : RequestsOf(key, count))
    starts.push_back(record.rangeStart.value_or(~0ull));
  return starts;
}

}  // namespace keel::test
