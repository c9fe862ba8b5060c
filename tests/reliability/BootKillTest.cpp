// Kills keel run with SIGKILL at random points of the first-run unpacking and of the update download,
// starts it again each time, and checks that the last run reaches main.LuaStart with every file right,
// and that the unpacking is recorded as done only once every file it writes is in place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BootHarness.h"
#include "base/Format.h"

namespace {

namespace fs = std::filesystem;
using keel::test::BootHarness;
using keel::test::ChildProcess;

constexpr int kUnpackKills = 10;
constexpr int kDownloadKills = 10;
constexpr int kFillerFiles = 120;
constexpr auto kRunLimit = std::chrono::seconds(60);

// Polls the run until `due` holds, then kills it; false when the run ended or hung first.
template <class Due>
bool KillWhen(ChildProcess& run, Due due) {
  const auto limit = std::chrono::steady_clock::now() + kRunLimit;
  while (!run.Exited() && std::chrono::steady_clock::now() < limit) {
    if (due()) {
      run.Kill();
      return true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// The filler files written since `since` (a pass writes every file again, so older ones do not count).
int FillerWrittenSince(const fs::path& data, fs::file_time_type since) {
  int count = 0;
  std::error_code error;
  for (fs::directory_iterator it(data / "res/filler", error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".res" && it->last_write_time(error) >= since) ++count;
  }
  return count;
}

std::uint64_t FolderBytes(const fs::path& folder) {
  std::uint64_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

TEST(BootKill, TwentyKillsDuringTheUnpackingAndTheDownloadLoseNothing) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE(base::Format("seed {0}", seed));
  std::mt19937 random(seed);
  BootHarness game(BootHarness::Filler{.files = kFillerFiles, .bytes = 64 * 1024, .updated = kFillerFiles});
  ASSERT_EQ(game.Problem(), "");
  const fs::path dataList = game.Data() / "res/version.res";

  // The unpacking: each kill after a random number of this pass's files. Whenever the unpacking is
  // recorded as done, every file of the data folder's list is in place.
  std::uniform_int_distribution<int> filesWritten(0, kFillerFiles - 1);
  for (int kill = 0; kill < kUnpackKills; ++kill) {
    SCOPED_TRACE(base::Format("unpacking kill {0}", kill));
    const int target = filesWritten(random);
    const fs::file_time_type start = fs::file_time_type::clock::now();
    ChildProcess run = game.StartRun();
    ASSERT_TRUE(run.Spawned());
    ASSERT_TRUE(KillWhen(run, [&] { return FillerWrittenSince(game.Data(), start) >= target; }))
        << "the run ended before its kill:\n"
        << game.TakeOutput();
    if (game.UnpackRecorded()) {
      EXPECT_EQ(game.WrongFiles(dataList), std::vector<std::string>());
    }
  }

  // The download: kills at random byte counts of what the update server sent (the resumed files send only
  // what they lack, so the counts rise from run to run).
  game.OfferUpdate(true);
  const std::uint64_t updateBytes = FolderBytes(game.UpdateList().parent_path().parent_path());
  std::uniform_int_distribution<std::uint64_t> bytesSent(1, updateBytes * 9 / 10);
  std::vector<std::uint64_t> targets(kDownloadKills);
  for (std::uint64_t& target : targets) target = bytesSent(random);
  std::sort(targets.begin(), targets.end());
  for (int kill = 0; kill < kDownloadKills; ++kill) {
    SCOPED_TRACE(base::Format("download kill {0} at {1} bytes", kill, targets[kill]));
    ChildProcess run = game.StartRun();
    ASSERT_TRUE(KillWhen(run, [&] { return game.UpdateServer().BodyBytesSent() >= targets[kill]; }))
        << "the run ended before its kill:\n"
        << game.TakeOutput();
    // A file is in place either as unpacked (the data folder's list) or whole as the update has it (the
    // server's full list), never cut short.
    const std::vector<std::string> notUpdated = game.WrongFiles(game.UpdateList());
    std::vector<std::string> neither;
    for (const std::string& key : game.WrongFiles(dataList))
      if (std::find(notUpdated.begin(), notUpdated.end(), key) != notUpdated.end()) neither.push_back(key);
    EXPECT_EQ(neither, std::vector<std::string>());
  }
  game.TakeOutput();

  ChildProcess last = game.StartRun();
  ASSERT_EQ(last.WaitForExit(kRunLimit), 0) << game.TakeOutput();
  const std::string out = game.TakeOutput();
  EXPECT_THAT(out, testing::HasSubstr("keel run: main.LuaStart ran after"));
  EXPECT_THAT(out, testing::HasSubstr("main: hello from the update of the sample"));
  EXPECT_TRUE(game.UnpackRecorded());
  const std::vector<std::string> wrong = game.WrongFiles(game.UpdateList());
  EXPECT_EQ(wrong, std::vector<std::string>());
  std::printf("%d kills survived, %zu files wrong\n", kUnpackKills + kDownloadKills, wrong.size());
}

}  // namespace
