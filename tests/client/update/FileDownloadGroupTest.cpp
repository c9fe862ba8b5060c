/*
 * Drives FileDownloadGroup against a real local server that can be told to cut, stall or spoil its
 * replies. A test serves files, queues faults for their paths, starts a group and steps frames
 * until the group has finished or paused. It then compares the files on disk, the flags of the
 * file record and the range starts the server logged. Those starts show whether a retry resumed
 * from the partial temporary file or began again at zero.
 */
#include "client/update/FileDownloadGroup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "DownloadFixture.h"
#include "FileWork.h"
#include "base/Format.h"
#include "client/update/FileDownloadHandler.h"
#include "platform/crypto/Md5.h"

namespace {

using keel::test::DownloadTest;
using keel::test::ReadTextFile;
using servers::HttpFault;
namespace fs = std::filesystem;

// Well above the cut points used below, so a stalled or cut download is always incomplete.
constexpr std::size_t kFileBytes = 300 * 1000;

// Creates the missing parent folders and replaces earlier content. The stream is a temporary, so
// the file is closed and complete when the statement ends.
void WriteFile(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A file that does not exist yet counts as 0 bytes, so this can be polled before the download has
// created it.
std::uint64_t SizeOf(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? 0 : size;
}

class FileDownloadGroupTest : public DownloadTest {
 protected:
  // The handlers note the keys in finished and failed in the order of the events. They capture the
  // fixture, so a group must not outlive the test.
  std::shared_ptr<FileDownloadGroup> Group(FileDownloadGroup::FileList files) {
    auto group = std::make_shared<FileDownloadGroup>(std::move(files));
    group->eventSingleFileDownload = [this](FileDownloadGroup&, const std::shared_ptr<UpdateFileInfo>& f) {
      finished.push_back(f->key);
    };
    group->eventDownloadError = [this](FileDownloadGroup&, const std::shared_ptr<UpdateFileInfo>& f) {
      failed.push_back(f->key);
    };
    return group;
  }
  // Until the group finished or paused; a stall the server holds is let go each frame (the connection
  // is then closed after the bytes it sent).
  bool RunToEnd(FileDownloadGroup& group, bool releaseStalls = false) {
    // Pausing counts as an end too, so a true result does not mean success; callers check which of
    // the two it was.
    return PumpUntil([&] {
      if (releaseStalls) server->ReleaseStalled();
      return group.IsAllDownload() || group.IsErrorPause();
    });
  }
  bool HoldsServedBytes(const UpdateFileInfo& file) {
    return ReadTextFile(file.downloadLocalPath) == Served(file.key);
  }

  std::vector<std::string> finished;
  std::vector<std::string> failed;
};

TEST_F(FileDownloadGroupTest, EveryFaultOfTheServerEndsFinishedOrPausedAndResumesFromTheHeldBytes) {
  struct Case {
    std::string name;
    std::vector<HttpFault> faults;
    std::size_t held = 0;      // bytes of the served file already in the temporary file
    bool heldDiffers = false;  // those bytes are not the served ones
    bool done = true;          // otherwise paused
    // The start of each expected request, in order. An empty list means that nothing may be
    // requested.
    std::vector<std::uint64_t> ranges;
  };
  const std::size_t all = kFileBytes;
  // The range starts tell the cases apart. With 1000 bytes held and a stall after 5000 more, the
  // next try begins at 6000. After an error status or a failed md5 the held bytes are given up and
  // the next try begins at 0. Ten failures in a row pause the group, while nine leave one try that
  // can still succeed.
  const std::vector<Case> cases = {
      {"clean", {}, 0, false, true, {0}},
      {"a cut connection keeps the bytes", {HttpFault::StallAfterBytes(1000)}, 0, false, true, {0, 1000}},
      {"a held partial file is resumed", {}, 1000, false, true, {1000}},
      {"a held partial file is cut again",
       {HttpFault::StallAfterBytes(5000)},
       1000,
       false,
       true,
       {1000, 6000}},
      {"an error status starts again", {HttpFault::ErrorStatus(500)}, 1000, false, true, {1000, 0}},
      {"a wrong body fails the md5", {HttpFault::WrongBody()}, 0, false, true, {0, 0}},
      {"an ignored range fails the md5", {HttpFault::IgnoreRange()}, 1000, false, true, {1000, 0}},
      {"a wrong offset fails the md5", {HttpFault::WrongOffset(10)}, 1000, false, true, {1000, 0}},
      {"a short body fails the md5", {HttpFault::ShortContentLength(100)}, 0, false, true, {0, 0}},
      {"a body without length", {HttpFault::MissingContentLength()}, 0, false, true, {0}},
      {"no reply", {HttpFault::CloseWithoutReply()}, 0, false, true, {0, 0}},
      {"a complete held file fetches nothing", {}, all, false, true, {}},
      {"a held file of the whole length with other bytes", {}, all, true, true, {all, 0}},
      {"ten failures pause", std::vector<HttpFault>(10, HttpFault::ErrorStatus(503)), 0, false, false,
       std::vector<std::uint64_t>(10, 0)},
      {"nine failures and a success", std::vector<HttpFault>(9, HttpFault::ErrorStatus(503)), 0, false, true,
       std::vector<std::uint64_t>(10, 0)},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a key of its own, because the server, its log and the data folder are shared
    // by the whole table.
    const std::string key = base::Format("res/case{0}", index++);
    const auto file = Serve(key, kFileBytes);
    for (const HttpFault& fault : c.faults) server->AddFault(UrlPath(key), fault);
    if (c.held > 0) {
      std::string held = Served(key).substr(0, c.held);
      // Inverting the first byte guarantees a difference from the served content while the length
      // stays the same.
      if (c.heldDiffers) held[0] = static_cast<char>(~held[0]);
      WriteFile(file->downloadLocalPathTemp, held);
    }
    auto group = Group({file});
    group->StartDownload();
    ASSERT_TRUE(RunToEnd(*group, true));
    EXPECT_EQ(group->IsAllDownload(), c.done);
    EXPECT_EQ(group->IsErrorPause(), !c.done);
    EXPECT_EQ(file->downloadDone, c.done);
    EXPECT_FALSE(file->isDownloading);
    // Waits for the expected number of requests to be logged, then compares the whole list, so an
    // extra request in the log fails as well.
    EXPECT_EQ(RangeStarts(key, c.ranges.size()), c.ranges);
    if (c.done) {
      EXPECT_TRUE(HoldsServedBytes(*file));
      // The finished file must have moved to its final path, leaving no temporary file behind.
      EXPECT_FALSE(fs::exists(file->downloadLocalPathTemp));
      EXPECT_EQ(group->GetHasDownloadSize(), file->size);
    } else {
      // A paused download may not leave anything at the final path, where it could pass for a
      // complete file.
      EXPECT_FALSE(fs::exists(file->downloadLocalPath));
    }
  }
}

TEST_F(FileDownloadGroupTest, AStallKeepsThePartialFileAndTheNextTryResumesIt) {
  const auto file = Serve("res/stalled", kFileBytes);
  server->AddFault(UrlPath("res/stalled"), HttpFault::StallAfterBytes(1000));
  auto group = Group({file});
  group->StartDownload();
  // Waits for the bytes on disk and not just for the stalled request, since the resume position
  // comes from the temporary file.
  ASSERT_TRUE(PumpUntil([&] { return SizeOf(file->downloadLocalPathTemp) == 1000; }));
  // Bytes still counted as waiting for the disk are no stall: the clock moves once the append has ended.
  ASSERT_TRUE(keel::test::SettleFileWork([this] { Step(); }));
  // 19.9 s stays just under the 20 s limit, and the 0.1 s added later reaches it.
  MoveClock(19.9);
  Step(5);
  // The server logs a request when it ends, so an empty log means that the stalled one is still
  // open.
  EXPECT_TRUE(RequestsOf("res/stalled").empty()) << "not stalled for 20 seconds yet";
  MoveClock(0.1);
  // Stalls are not released here, so the download can get past this one only if the client aborts
  // the request itself.
  ASSERT_TRUE(RunToEnd(*group));
  EXPECT_TRUE(group->IsAllDownload());
  // The server logs a request when it ends, so the aborted one may be logged after the retry.
  std::vector<std::uint64_t> starts = RangeStarts("res/stalled", 2);
  // Sorted because the two log entries can come in either order.
  std::sort(starts.begin(), starts.end());
  EXPECT_EQ(starts, (std::vector<std::uint64_t>{0, 1000}));
  for (const servers::RequestRecord& request : RequestsOf("res/stalled")) {
    if (request.rangeStart == 0u) {
      EXPECT_EQ(request.ending, servers::HttpEnding::ClientClosed) << "the stalled request was aborted";
    }
  }
  EXPECT_TRUE(HoldsServedBytes(*file));
}

// Retrying cannot repair a local failure, so the group has to pause after the first one. The
// request count shows how far it got: none if the folder cannot be made, one if writing or the
// final move fails.
TEST_F(FileDownloadGroupTest, LocalFailuresPauseAtOnceWithoutFurtherTries) {
  struct Case {
    std::string name;
    std::function<void(const UpdateFileInfo&)> arrange;
    std::size_t requests;
  };
  const std::vector<Case> cases = {
      {"a full disk behind the temporary file",
       [](const UpdateFileInfo& f) {
         fs::create_directories(fs::path(f.downloadLocalPathTemp).parent_path());
         // Writes to /dev/full fail as on a full disk, so the reply arrives but cannot be stored.
         fs::create_symlink("/dev/full", f.downloadLocalPathTemp);
       },
       1},
      {"a folder that cannot be made",
       [](const UpdateFileInfo& f) {
         // A regular file stands where the download's folder should be, so creating the folder
         // fails before anything is requested.
         WriteFile(fs::path(f.downloadLocalPath).parent_path().string(), "a file");
       },
       0},
      {"a final path that cannot be replaced",
       [](const UpdateFileInfo& f) { WriteFile(f.downloadLocalPath + "/inside", "a folder in its place"); },
       1},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a folder of its own, since one of them puts a file in the folder's place.
    const std::string key = base::Format("res/local{0}/f{0}", index);
    ++index;
    const auto file = Serve(key, kFileBytes);
    c.arrange(*file);
    auto group = Group({file});
    group->StartDownload();
    ASSERT_TRUE(RunToEnd(*group));
    EXPECT_TRUE(group->IsErrorPause());
    EXPECT_EQ(failed.back(), key);
    // 200 frames are 4 s, enough for further tries to show up in the log if there were any.
    Step(200);  // ten tries would take ten seconds
    EXPECT_EQ(RequestsOf(key, c.requests).size(), c.requests);
    EXPECT_FALSE(file->downloadDone);
  }
  // is_symlink looks at the link itself, while exists would follow it to /dev/full.
  EXPECT_FALSE(fs::is_symlink(data.Path() / "res/local0/f0.res.7.download"))
      << "a temporary file that failed to take the bytes is removed";
}

TEST_F(FileDownloadGroupTest, AFailedFileMovesToTheEndAndIsTriedLastInTheNextRound) {
  const auto a = Serve("res/a", 2000);
  const auto b = Serve("res/b", 2000);
  const auto c = Serve("res/c", 2000);
  // The fault is queued ten times, as many as the tries allowed below. The first round therefore
  // uses them up, and the file succeeds in the second.
  server->AddFault(UrlPath("res/a"), HttpFault::ErrorStatus(404), 10);
  auto group = Group({a, b, c});
  group->SetMaxRetryTimes(10);
  group->StartDownload();
  ASSERT_TRUE(RunToEnd(*group));
  EXPECT_TRUE(group->IsErrorPause());
  // The pause comes before b and c are tried, which is why finished is still empty. The failed
  // file has moved behind them.
  EXPECT_EQ(group->NeedUpdateFileList(), (FileDownloadGroup::FileList{b, c, a}));
  EXPECT_TRUE(finished.empty());

  group->StartDownload();
  // Starting again clears the pause at once, before a frame is stepped. RunToEnd needs this, or it
  // would return immediately on the old pause.
  EXPECT_FALSE(group->IsErrorPause());
  ASSERT_TRUE(RunToEnd(*group));
  EXPECT_TRUE(group->IsAllDownload());
  EXPECT_EQ(finished, (std::vector<std::string>{"res/b", "res/c", "res/a"}));
  // Each file of 2000 bytes counts as 2, so the group reports 6.
  EXPECT_EQ(group->GetHasDownloadSize(), a->size + b->size + c->size);
}

TEST_F(FileDownloadGroupTest, AnEmptyListFinishesAtOnce) {
  auto group = Group({});
  int all = 0;
  group->eventAllFileDownload = [&](FileDownloadGroup&) { ++all; };
  // No frame is stepped, so the finish and its single event must come from inside StartDownload.
  group->StartDownload();
  EXPECT_TRUE(group->IsAllDownload());
  EXPECT_EQ(all, 1);
}

TEST_F(FileDownloadGroupTest, ATimeScaleOfZeroDoesNotStopTheDownloads) {
  world().SetTimeScale(0);
  const auto a = Serve("res/a", 2000);
  const auto b = Serve("res/b", 2000);
  // The error makes a wait for its retry, and b makes the group go on to a next file, so both
  // kinds of wait are covered.
  server->AddFault(UrlPath("res/a"), HttpFault::ErrorStatus(500));
  auto group = Group({a, b});
  group->StartDownload();
  ASSERT_TRUE(RunToEnd(*group));
  EXPECT_TRUE(group->IsAllDownload()) << "the retry and the next file wait in unscaled time";
}

TEST_F(FileDownloadGroupTest, StoppingAbortsTheRequestFirstAndKeepsThePartialFile) {
  const auto file = Serve("res/big", kFileBytes);
  server->AddFault(UrlPath("res/big"), HttpFault::StallAfterBytes(4000));
  auto group = Group({file});
  group->StartDownload();
  // The 4000 bytes have to be on disk before stopping, because the second group is expected to
  // resume from them.
  ASSERT_TRUE(PumpUntil([&] { return SizeOf(file->downloadLocalPathTemp) == 4000; }));
  group->StopDownload();
  // Waits for the server to log the ended request; the ending shows that the client closed the
  // connection.
  EXPECT_EQ(RequestsOf("res/big", 1).at(0).ending, servers::HttpEnding::ClientClosed);
  // 100 frames are 2 s, time in which a group that was still running could try again.
  Step(100);
  EXPECT_FALSE(group->IsAllDownload());
  EXPECT_EQ(SizeOf(file->downloadLocalPathTemp), 4000u);
  EXPECT_EQ(RequestsOf("res/big").size(), 1u) << "a stopped group tries nothing more";

  // A new group with the same record picks up the partial file and asks for the rest from 4000.
  auto next = Group({file});
  next->StartDownload();
  ASSERT_TRUE(RunToEnd(*next));
  EXPECT_EQ(RangeStarts("res/big", 2), (std::vector<std::uint64_t>{0, 4000}));
  EXPECT_TRUE(HoldsServedBytes(*file));
}

TEST_F(FileDownloadGroupTest, TwoGroupsNeverWriteOneTemporaryFile) {
  const auto first = Serve("res/shared", kFileBytes);
  // A copy of the record has the same paths but its own flags, so second->isDownloading tells what
  // the second group does.
  const auto second = std::make_shared<UpdateFileInfo>(*first);
  server->AddFault(UrlPath("res/shared"), HttpFault::StallAfterBytes(1000));
  auto one = Group({first});
  auto two = Group({second});
  one->StartDownload();
  // A wait of zero only asks and does not block, so frames keep running and the request can get to
  // the server.
  ASSERT_TRUE(PumpUntil([&] { return server->WaitForStalled(1, std::chrono::milliseconds(0)); }));
  two->StartDownload();
  Step(30);
  EXPECT_FALSE(second->isDownloading) << "the second group waits while the first writes the file";
  ASSERT_TRUE(PumpUntil([&] {
    // Released every frame, so that the first group can finish and let the second one go on.
    server->ReleaseStalled();
    return one->IsAllDownload() && two->IsAllDownload();
  }));
  EXPECT_TRUE(HoldsServedBytes(*first));
}

TEST_F(FileDownloadGroupTest, DestroyingAGroupStopsItsRoutine) {
  const auto file = Serve("res/dropped", kFileBytes);
  server->AddFault(UrlPath("res/dropped"), HttpFault::StallAfterBytes(1000));
  auto group = Group({file});
  group->StartDownload();
  ASSERT_TRUE(PumpUntil([&] { return server->WaitForStalled(1, std::chrono::milliseconds(0)); }));
  // The test holds the group's one visible reference, so the group must be destroyed here. A
  // routine that kept the group alive would leave the request open and fail the next check.
  group.reset();
  EXPECT_EQ(RequestsOf("res/dropped", 1).at(0).ending, servers::HttpEnding::ClientClosed);
  Step(100);
  // Still one request after 2 s: no retry is left running once the group is gone.
  EXPECT_EQ(RequestsOf("res/dropped").size(), 1u);
}

}  // namespace
