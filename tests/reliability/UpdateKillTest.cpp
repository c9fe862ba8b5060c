// Kills the background updater's host with SIGKILL at random byte counts of its download and while it
// writes the new list, restarts it each time, and checks that nothing was lost, nothing was fetched twice
// and nothing was left or written where it does not belong.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"
#include "base/Bytes.h"
#include "base/Format.h"
#include "client/update/VersionListText.h"
#include "platform/crypto/Md5.h"
#include "servers/http/HttpServer.h"

namespace {

namespace fs = std::filesystem;
using keel::test::TempDir;

constexpr std::size_t kFiles = 200;
constexpr std::size_t kFileBytes = 200 * 1024;  // 40 MiB in all
constexpr int kByteCountKills = 16;
constexpr int kListWriteKills = 4;
constexpr const char* kVersion = "9";
constexpr const char* kList = "res/versionsilent.res";
constexpr auto kRunLimit = std::chrono::seconds(60);

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Md5OfFile(const fs::path& path) {
  const auto md5 = platform::Md5::HexOfFile(path);
  return md5 ? *md5 : std::string("missing");
}

bool IsEmptyFolder(const fs::path& path) {
  return fs::is_directory(path) && fs::directory_iterator(path) == fs::directory_iterator();
}

// The update folder on the server: 200 files of random bytes below a few folders, and their list.
struct UpdateFolder {
  explicit UpdateFolder(const fs::path& root, std::mt19937_64& random) {
    std::string list = base::Format("version;{0};0", kVersion);
    std::string content(kFileBytes, '\0');
    for (std::size_t i = 0; i < kFiles; ++i) {
      for (std::size_t at = 0; at < content.size(); at += sizeof(std::uint64_t)) {
        const std::uint64_t word = random();
        std::memcpy(content.data() + at, &word, std::min(sizeof(word), content.size() - at));
      }
      const std::string key = base::Format("res/g{0}/file{1}", i % 7, i);
      fs::create_directories((root / key).parent_path());
      std::ofstream(root / (key + ".res"), std::ios::binary) << content;
      md5[key] = platform::Md5::Hex(base::ToBytes(content));
      list += base::Format("\n{0};{1};{2};{3}", key, i, kFileBytes / 1024, md5[key]);
    }
    std::ofstream(root / kList, std::ios::binary) << list;
    listText = list;
    totalBytes = kFiles * kFileBytes + list.size();
  }
  std::map<std::string, std::string> md5;
  std::string listText;
  std::uint64_t totalBytes = 0;
};

keel::test::ChildProcess StartHost(const fs::path& sandbox, const fs::path& data, const std::string& url,
                                   const fs::path& output) {
  return keel::test::ChildProcess({KEEL_UPDATE_HOST_PATH, data.string(), url, kVersion}, sandbox, output);
}

// Wakes when a file is created in a folder.
class CreationWatch {
 public:
  explicit CreationWatch(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    fs::create_directories(folder);
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CREATE);
  }
  ~CreationWatch() {
    if (fd_ >= 0) close(fd_);
  }
  // Names created since the last call, waiting up to a millisecond for one.
  std::vector<std::string> Created() {
    std::vector<std::string> names;
    pollfd ready{fd_, POLLIN, 0};
    poll(&ready, 1, 1);
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(fd_, buffer, sizeof(buffer))) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0) names.emplace_back(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
};

TEST(UpdateKill, TwentyKillsDuringTheDownloadAndTheListWriteLoseNothing) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE(base::Format("seed {0}", seed));
  std::mt19937_64 random(seed);
  TempDir root;
  const UpdateFolder update(root.Path() / "served", random);
  const fs::path sandbox = root.Path() / "sandbox";
  const fs::path data = sandbox / "data";
  for (const char* folder : {"data", "cwd", "home", "tmp"}) fs::create_directories(sandbox / folder);
  servers::HttpServerOptions options;
  options.root = root.Path() / "served";
  auto started = servers::HttpServer::Start(options);
  ASSERT_TRUE(started.Ok()) << started.Error();
  servers::HttpServer& server = **started;
  const std::string url = server.BaseUrl() + "/";
  const fs::path output = root.Path() / "host.log";

  std::vector<std::uint64_t> targets;
  std::uniform_int_distribution<std::uint64_t> byteCount(1, update.totalBytes * 9 / 10);
  for (int i = 0; i < kByteCountKills; ++i) targets.push_back(byteCount(random));
  std::sort(targets.begin(), targets.end());

  std::map<std::string, std::size_t> journaledBefore;  // key -> request records logged when it was seen
  // A temporary file that a kill left behind, and the kill's index.
  struct HeldFile {
    std::string key;
    std::uint64_t bytes = 0;
    std::size_t kill = 0;
  };
  std::vector<HeldFile> held;
  std::vector<std::size_t> runStarts;  // per kill: request records logged when the run after it began
  int kills = 0;
  int listWriteKills = 0;
  // A kill raised when the list's temporary file appears may land after the rename, on a fast machine: the
  // update is then finished and no later run has a list write left to cut.
  bool finishedBeforeAKill = false;
  const auto listIsCurrent = [&] {
    const std::string text = ReadWhole(data / kList);
    const auto code = VersionListText::VersionCode(text, "local");
    return !text.empty() && code.Ok() && *code == kVersion;
  };
  // After each kill: the journal names only files that are in place with its md5, and what they and the
  // partial files are is remembered for the checks of the later runs.
  const auto inspect = [&] {
    // The server logs a request once it has noticed its end, which may come after the kill: wait until
    // its log holds still, so that no request of the killed run is taken for one of the next run.
    std::size_t logged = server.Requests().Records().size();
    for (int quiet = 0; quiet < 25;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const std::size_t now = server.Requests().Records().size();
      quiet = now == logged ? quiet + 1 : 0;
      logged = now;
    }
    const fs::path journal = data / (std::string(kList) + ".update");
    if (fs::exists(journal)) {
      const auto lines = VersionListText::Parse(ReadWhole(journal), journal.string());
      ASSERT_TRUE(lines.Ok()) << "the journal reads as a list";
      for (const auto& entry : lines->Entries()) {
        EXPECT_EQ(entry->md5, update.md5.at(entry->key));
        EXPECT_EQ(Md5OfFile(data / (entry->key + ".res")), entry->md5)
            << entry->key << " is journaled but not in place";
        journaledBefore.try_emplace(entry->key, logged);
      }
    }
    for (const auto& [key, md5] : update.md5) {
      const fs::path temp = data / (key + ".res." + kVersion + ".download");
      if (fs::exists(temp)) held.push_back({key, fs::file_size(temp), runStarts.size()});
    }
    runStarts.push_back(logged);
  };

  for (int run = 0; run < kByteCountKills + kListWriteKills && !finishedBeforeAKill; ++run) {
    SCOPED_TRACE(base::Format("run {0}", run));
    CreationWatch watch(data / "res");
    keel::test::ChildProcess host = StartHost(sandbox, data, url, output);
    ASSERT_TRUE(host.Spawned());
    const auto limit = std::chrono::steady_clock::now() + kRunLimit;
    bool killed = false;
    while (!killed && !host.Exited() && std::chrono::steady_clock::now() < limit) {
      if (run < kByteCountKills) {
        killed = server.BodyBytesSent() >= targets[run];
      } else {
        for (const std::string& name : watch.Created()) {
          // The whole-file writer's temporary file of the list itself (not of the cached server list).
          killed = killed ||
                   (name.starts_with(".versionsilent.res.") && name.find("download") == std::string::npos);
        }
      }
      if (!killed && run < kByteCountKills) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(killed) << "the host ended or hung before its kill:\n" << ReadWhole(output);
    host.Kill();
    ++kills;
    if (run >= kByteCountKills) {
      ++listWriteKills;
      finishedBeforeAKill = listIsCurrent();
    } else {
      EXPECT_FALSE(listIsCurrent()) << "a kill during the download found the update finished";
    }
    inspect();
  }

  keel::test::ChildProcess last = StartHost(sandbox, data, url, output);
  ASSERT_TRUE(last.Spawned());
  const auto limit = std::chrono::steady_clock::now() + kRunLimit;
  while (!last.Exited() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const std::optional<int> status = last.Exited();
  ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ReadWhole(output);

  // Every file is in place with the list's md5, and the local list is the server's.
  int lost = 0;
  for (const auto& [key, md5] : update.md5) {
    if (Md5OfFile(data / (key + ".res")) != md5) ++lost;
  }
  const auto local = VersionListText::Parse(ReadWhole(data / kList), "local");
  const auto remote = VersionListText::Parse(update.listText, "server");
  ASSERT_TRUE(local.Ok() && remote.Ok());
  ASSERT_EQ(local->Size(), remote->Size());
  for (const auto& entry : remote->Entries()) {
    const auto mine = local->Find(entry->key);
    ASSERT_TRUE(mine) << entry->key;
    EXPECT_EQ(mine->md5, entry->md5);
    EXPECT_EQ(mine->abId, entry->abId);
    EXPECT_EQ(mine->size, entry->size);
    EXPECT_TRUE(mine->isVersionInfo || mine->downloadDone) << entry->key;
  }

  // Nothing left behind: no journal, no cached list, no temporary file; nothing outside the data folder.
  std::vector<std::string> strays;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), data).string();
    const bool resource =
        relative.ends_with(".res") && update.md5.contains(relative.substr(0, relative.size() - 4));
    if (!resource && relative != kList) strays.push_back(relative);
  }
  EXPECT_EQ(strays, std::vector<std::string>());
  for (const char* folder : {"cwd", "home", "tmp"}) EXPECT_TRUE(IsEmptyFolder(sandbox / folder)) << folder;

  // No journaled file was fetched again, and every partial file was resumed from the bytes it held.
  const std::vector<servers::RequestRecord> records = server.Requests().Records();
  int refetched = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string key = records[i].path.substr(1, records[i].path.size() - 5);
    if (const auto seen = journaledBefore.find(key); seen != journaledBefore.end() && i >= seen->second) {
      ++refetched;
      ADD_FAILURE() << key << " was journaled and fetched again";
    }
  }
  // The run after a kill resumed each temporary file the kill left from the bytes it held, and asked
  // nothing for one already whole (it is checked and moved into place). Later runs may fetch such a file
  // from its first byte again: one moved into place by a run killed before its journal line was written.
  for (const HeldFile& file : held) {
    const auto runStart = records.begin() + static_cast<std::ptrdiff_t>(runStarts[file.kill]);
    const auto runEnd = file.kill + 1 < runStarts.size()
                            ? records.begin() + static_cast<std::ptrdiff_t>(runStarts[file.kill + 1])
                            : records.end();
    const auto next =
        std::find_if(runStart, runEnd, [&](const auto& r) { return r.path == "/" + file.key + ".res"; });
    if (next == runEnd) continue;  // completed and moved before the kill landed on disk, or found whole
    EXPECT_EQ(next->rangeStart.value_or(~0ull), file.bytes)
        << file.key << " was not resumed from the " << file.bytes << " bytes kill " << file.kill << " left";
  }
  EXPECT_EQ(kills, kByteCountKills + listWriteKills);
  EXPECT_TRUE(listWriteKills == kListWriteKills || finishedBeforeAKill)
      << "only a kill that landed after the list's rename ends the list-write kills early";
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(refetched, 0);
  std::printf("%d kills survived, %d files lost (%d kills at the list write%s)\n", kills, lost,
              listWriteKills, finishedBeforeAKill ? ", the last one after the list was in place" : "");
}

}  // namespace
