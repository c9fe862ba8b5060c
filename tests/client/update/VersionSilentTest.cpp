/*
 * Runs the background updater, VersionSilent, against a local HTTP server and a data folder on
 * disk. A test serves files and a list naming them, starts the updater with a version code and a
 * URL, steps the engine, and then checks the recorded events, the server's request log and the
 * files left in the data folder. The updater is a singleton that outlives a test, so the fixture
 * clears it before and after, and several tests that loop over cases also empty the data folder
 * between them.
 */
#include "client/update/VersionSilent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "DownloadFixture.h"
#include "FileWork.h"
#include "base/Format.h"
#include "client/config/GameConst.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/OwedFiles.h"
#include "client/update/VersionListText.h"
#include "platform/crypto/Md5.h"

namespace {

using keel::test::DownloadTest;
using keel::test::ReadTextFile;
using servers::HttpFault;
using E = CHECK_VERSION_EVENT;
namespace fs = std::filesystem;

// The same relative path serves twice: under the server's folder it is the published list, under
// the data folder the local one.
constexpr const char* kList = "res/versionsilent.res";

class VersionSilentTest : public DownloadTest {
 protected:
  // The flags are static and may hold what another test set. isFullPackage has to be false because
  // a full package leaves the updater disabled.
  VersionSilentTest() {
    GameConst::isFullPackage = false;
    GameConst::isOpenBattle = true;
    VersionSilent::clear();
  }
  ~VersionSilentTest() override {
    VersionSilent::clear();
    OwedFiles::SetSource(nullptr);
  }

  // Looks the instance up on every call, so no reference is kept across clear().
  VersionSilent& Updater() { return VersionSilent::Instance(); }
  // Empties the data folder's "res" once the file worker has done what an earlier case asked of it.
  void FreshDataFolder() {
    // File work still pending could write into "res" after it was removed. A failed assertion
    // returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(keel::test::SettleFileWork([this] { Step(); }));
    fs::remove_all(data.Path() / "res");
  }
  std::string ListPath() const { return data / kList; }
  std::string ResUrl() const { return server->BaseUrl() + "/"; }

  // Serves the files and the background list naming them under the version code.
  void ServeList(const std::string& code, const std::vector<std::shared_ptr<UpdateFileInfo>>& files) {
    // For code 8 the text starts "version;8;0", followed by one four-field line per file. Leaving
    // out the fifth field means the files are not marked done.
    std::string text = "version;" + code + ";0";
    for (const auto& file : files)
      text += base::Format("\n{0};{1};{2};{3}", file->key, file->abId, file->size, file->md5);
    served.Write(kList, text);
  }
  std::vector<std::shared_ptr<UpdateFileInfo>> ServeFiles(std::size_t count, std::size_t bytes = 3000) {
    std::vector<std::shared_ptr<UpdateFileInfo>> files;
    for (std::size_t i = 0; i < count; ++i) files.push_back(Serve(base::Format("res/f{0}", i), bytes));
    return files;
  }
  // Nothing here empties events, so a test that waits for a second finish must clear them first,
  // or Finished() answers from the earlier case. The callback is set after Init, so it sees
  // nothing raised inside that call.
  void StartAndRecord(const std::string& code) {
    Updater().Init(code, ResUrl());
    Updater().SetEventCallback([this](CheckVersionMsg& m) { events.push_back(m.e); });
  }
  // Unscaled time moves only while no request is in flight, so waits measure the updater, not the
  // network.
  void StepTimed(double seconds) {
    const double until = world().GetTime().unscaledTime + seconds;
    // While a request is in flight the frames have length 0 and "until" comes no closer. The
    // wall-clock limit ends the loop if that request does not finish.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (world().GetTime().unscaledTime < until && std::chrono::steady_clock::now() < deadline) {
      Step(1, platform::WebRequestService::Current()->ActiveCount() > 0 ? 0.0 : kFrameDelta);
    }
  }
  bool Finished() {
    return std::find(events.begin(), events.end(), E::DownloadAllFileSuccess) != events.end();
  }
  // Merges runs of equal neighbours: Begin, Progress, Progress, Success becomes Begin, Progress,
  // Success. An event that returns after a different one is kept again.
  std::vector<E> Distinct() const {
    std::vector<E> distinct;
    for (E e : events) {
      if (distinct.empty() || distinct.back() != e) distinct.push_back(e);
    }
    return distinct;
  }

  std::vector<E> events;
};

TEST_F(VersionSilentTest, FetchesTheOwedFilesAndMakesTheServerListTheLocalOne) {
  const auto files = ServeFiles(7);
  ServeList("8", files);
  StartAndRecord("8");
  // Init returns before the local list has been read; the read completes while the engine is
  // stepped.
  EXPECT_FALSE(Updater().IsInited());
  ASSERT_TRUE(PumpUntil([&] { return Updater().IsInited(); }));
  EXPECT_TRUE(Updater().IsEnabled);
  ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
  const std::vector<E> distinct = Distinct();
  ASSERT_GE(distinct.size(), 2u);
  EXPECT_EQ(distinct[0], E::CheckNeedUpdateFileSuccess);
  EXPECT_EQ(distinct[1], E::DownloadSingleFileBegin);
  EXPECT_EQ(std::count(events.begin(), events.end(), E::DownloadSingleFileSuccess), 7);
  EXPECT_EQ(events.back(), E::DownloadAllFileSuccess);
  EXPECT_GT(std::count(events.begin(), events.end(), E::DownloadSingleFileProgress), 0);

  for (const auto& file : files)
    EXPECT_EQ(ReadTextFile(file->downloadLocalPath), Served(file->key)) << file->key;
  // The local list now carries the server's code and marks the files done. The journal and the
  // cached server list beside it have served their purpose and must be gone.
  const auto written = VersionListText::Parse(ReadTextFile(ListPath()), "written");
  ASSERT_TRUE(written.Ok());
  EXPECT_EQ(written->Find("version")->abId, "8");
  for (const auto& file : files) EXPECT_TRUE(written->Find(file->key)->downloadDone) << file->key;
  EXPECT_FALSE(fs::exists(ListPath() + ".update"));
  EXPECT_FALSE(fs::exists(ListPath() + ".8.download"));
  EXPECT_EQ(Updater().GetCurVerionCode(), "8");
  EXPECT_FALSE(Updater().IsNeedUpdateVersion());
  EXPECT_TRUE(Updater().IsUpdateFinish());
  EXPECT_EQ(OwedFiles::GetNeedUpdateFileInfoByPath(files[0]->downloadLocalPath), nullptr);
}

TEST_F(VersionSilentTest, ReadsItsLocalListBeforeDecidingWhatToFetch) {
  struct Case {
    std::string name;
    bool fullPackage;
    std::string localList;  // empty: none in the data folder
    std::string localCode;  // after the read
    bool fetches;
  };
  // The code "-1" stands for having no usable local list, whether it is absent or does not parse.
  // It differs from "8", so both cases fetch.
  const std::vector<Case> cases = {
      {"a full package reads nothing", true, "", "-1", false},
      {"no local list is version -1", false, "", "-1", true},
      {"the same code fetches nothing", false, "version;8;0", "8", false},
      {"another code fetches", false, "version;5;0", "5", true},
      {"a list that does not parse is version -1", false, "version;8;0\nres/a;a;x;" + std::string(32, '0'),
       "-1", true},
  };
  // The served list names no files, so fetching it is all an update has to do before the code
  // becomes 8.
  ServeList("8", {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->Requests().Clear();
    FreshDataFolder();
    if (!c.localList.empty()) data.Write(kList, c.localList);
    GameConst::isFullPackage = c.fullPackage;
    Updater().Init("8", ResUrl());
    // Reads as "if a full package, then already inited", with no step in between.
    EXPECT_TRUE(!c.fullPackage || Updater().IsInited()) << "a full package is read at once";
    ASSERT_TRUE(PumpUntil([&] { return Updater().IsInited(); }));
    EXPECT_EQ(Updater().IsEnabled, !c.fullPackage);
    EXPECT_EQ(Updater().GetCurVerionCode(), c.localCode);
    // Gives the updater a few frames in which an unwanted request would show up.
    Step(5);
    EXPECT_EQ(RequestsOf("res/versionsilent", c.fetches ? 1 : 0).size() > 0, c.fetches);
    // Cases that fetch wait for the update to end, so it does not run on into the next case, which
    // calls Init on the same updater without clear().
    ASSERT_TRUE(PumpUntil([&] { return !c.fetches || Updater().GetCurVerionCode() == "8"; }));
  }
}

TEST_F(VersionSilentTest, RemovesWhatAnInterruptedRunLeftBesideItsList) {
  // The local code equals the one passed to Init, so no update starts and the files removed below
  // are not written anew.
  data.Write(kList, "version;8;0");
  for (const std::string leftover : {".versionsilent.res.Ab12Cd", ".versionsilent.res.8.download.x1y2z3",
                                     "versionsilent.res.update", "versionsilent.res.8.download"}) {
    data.Write("res/" + leftover, "left by a killed run");
  }
  // A hidden file with the same kind of suffix but another list's name must survive, so the
  // clean-up has to match on the list's own name.
  data.Write("res/.other.res.Ab12Cd", "not the list's");
  Updater().Init("8", ResUrl());
  ASSERT_TRUE(PumpUntil([&] { return Updater().IsInited(); }));
  // The clean-up runs on the file worker.
  ASSERT_TRUE(keel::test::SettleFileWork([this] { Step(); }));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(data.Path() / "res"))
    names.push_back(entry.path().filename());
  // Directory iteration has no fixed order. The dot sorts before "v", which puts .other.res.Ab12Cd
  // first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".other.res.Ab12Cd", "versionsilent.res"}));
}

TEST_F(VersionSilentTest, BacksOffBetweenFailedRoundsAndStartsAgainAfterProgress) {
  struct Case {
    std::string name;
    std::size_t goodFiles;  // files that arrive in the second round, before the failing one is tried again
    std::vector<double> gaps;
  };
  // gaps[i] is the unscaled time from error i to Begin i, counting Begins after the first error.
  // With no progress the pauses are 1 and then 2; a file that arrives in between brings the second
  // back to 1.
  const std::vector<Case> cases = {
      {"no progress doubles the pause", 0, {1, 2}},
      {"a file that arrives resets it", 1, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VersionSilent::clear();
    events.clear();
    FreshDataFolder();
    auto files = ServeFiles(1 + c.goodFiles, 2000);
    ServeList("8", files);
    // The fault sits on files[0], so in the second case the other file, res/f1, is the one that
    // arrives.
    server->AddFault(UrlPath(files[0]->key), HttpFault::ErrorStatus(503), 20);
    Updater().SetDownloadGroupCount(1);
    StartAndRecord("8");
    std::vector<double> errorsAt, beginsAt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Finished() && std::chrono::steady_clock::now() < deadline) {
      // Stepping a single frame and scanning just the events it added gives each event the time of
      // its own frame, which the tolerance of 0.05 relies on.
      const std::size_t before = events.size();
      StepTimed(kFrameDelta);
      for (std::size_t i = before; i < events.size(); ++i) {
        if (events[i] == E::DownloadSingleFileError) errorsAt.push_back(world().GetTime().unscaledTime);
        // The Begin of the first round comes before any error and is not counted.
        if (events[i] == E::DownloadSingleFileBegin && !errorsAt.empty())
          beginsAt.push_back(world().GetTime().unscaledTime);
      }
    }
    ASSERT_TRUE(Finished());
    ASSERT_EQ(beginsAt.size(), c.gaps.size());
    for (std::size_t i = 0; i < c.gaps.size(); ++i)
      EXPECT_NEAR(beginsAt[i] - errorsAt[i], c.gaps[i], 0.05) << i;
  }
}

TEST_F(VersionSilentTest, ASecondInitAndDisposeStopTheRoutinesAndGroupsOfTheFirst) {
  for (const bool viaInit : {true, false}) {
    SCOPED_TRACE(viaInit ? "a second Init" : "Dispose");
    VersionSilent::clear();
    FreshDataFolder();
    server->Requests().Clear();
    const auto files = ServeFiles(1, 300000);
    ServeList("8", files);
    server->AddFault(UrlPath(files[0]->key), HttpFault::StallAfterBytes(1000));
    StartAndRecord("8");
    // The zero timeout makes each poll return at once, so PumpUntil can keep stepping the engine;
    // a blocking wait would hold up the very request it waits for.
    ASSERT_TRUE(PumpUntil([&] { return server->WaitForStalled(1, std::chrono::milliseconds(0)); }));
    if (viaInit) {
      // Nothing is served below /other/, so the second run cannot finish and Finished() stays
      // false in both variants.
      Updater().Init("8", server->BaseUrl() + "/other/");
    } else {
      Updater().Dispose();
    }
    // ClientClosed shows that the updater dropped the stalled transfer itself, after 1000 of its
    // 300000 bytes.
    EXPECT_EQ(RequestsOf(files[0]->key, 1).at(0).ending, servers::HttpEnding::ClientClosed);
    // Five seconds is well past the first retry pause of 1, so a surviving routine would have
    // asked again.
    StepTimed(5);
    EXPECT_EQ(RequestsOf(files[0]->key).size(), 1u) << "the first generation tries nothing more";
    EXPECT_FALSE(Finished());
  }
}

TEST_F(VersionSilentTest, OwedFilesAreFoundByTheirKeyAtAPathBoundary) {
  const auto files = {Serve("res/ui/a", 2000), Serve("ui/a", 2000), Serve("res/b", 2000)};
  ServeList("8", files);
  // Holding back the replies keeps all three files owed while the paths are looked up.
  for (const auto& file : files) server->AddFault(UrlPath(file->key), HttpFault::StallBeforeHeaders());
  StartAndRecord("8");
  ASSERT_TRUE(PumpUntil([&] { return Updater().IsNeedUpdateVersion(); }));
  const std::string out = BundleMananger::OutPath();
  struct Row {
    std::string path;
    std::string key;  // empty: not owed
  };
  // Two keys end in "ui/a". The longer one wins for res/ui/a.res, but in x_res/ui/a.res it would
  // start in the middle of a folder name, so ui/a is found. res/bb.res must not match res/b, and a
  // bare key without folder or extension is found as well.
  const std::vector<Row> rows = {
      {out + "res/ui/a.res", "res/ui/a"}, {out + "x_res/ui/a.res", "ui/a"}, {out + "ui/a.res", "ui/a"},
      {out + "res/bb.res", ""},           {out + "res/b.res", "res/b"},     {"res/b", "res/b"},
  };
  for (int round = 0; round < 2; ++round) {  // the second answers from the caches
    for (const Row& row : rows) {
      SCOPED_TRACE(row.path);
      const auto found = OwedFiles::GetNeedUpdateFileInfoByPath(row.path);
      EXPECT_EQ(found ? found->key : "", row.key);
    }
  }
  // ResUrl() already ends in a slash and the lookup adds its own, hence the doubled slash in the
  // expected address.
  EXPECT_EQ(OwedFiles::GetFileDownloadURL(out + "res/b.res"), ResUrl() + "/res/b.res");
  server->ReleaseStalled();
}

TEST_F(VersionSilentTest, BrokenListsAreNeverCachedAndABrokenCacheIsDeleted) {
  const auto files = ServeFiles(2);
  ServeList("8", files);
  // The cached list has a size that is not a number. It must be thrown away and the list fetched,
  // instead of failing again on every start.
  data.Write(std::string(kList) + ".8.download", "version;8;0\nres/f0;a;not-a-size;" + std::string(32, 'a'));
  server->AddFault("/res/versionsilent.res",
                   HttpFault::Body("version;8;0\n../escape;a;1;" + std::string(32, 'a')));
  StartAndRecord("8");
  ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
  // Reading the cache costs no request, so the two requests are the broken reply and the good one
  // after it.
  EXPECT_EQ(RequestsOf("res/versionsilent", 2).size(), 2u)
      << "the broken cache, then a broken reply, then the list";
  EXPECT_NE(std::find(events.begin(), events.end(), E::DownloadVersionResError), events.end());
  EXPECT_FALSE(fs::exists(data.Path() / "escape.res"));
  EXPECT_EQ(ReadTextFile(files[1]->downloadLocalPath), Served(files[1]->key));
}

// A size of 0 in the list must not be taken for "nothing to download". In the second case the
// files and their journal lines are already in place, and CheckNeedUpdateFileFailed then means
// that nothing is owed; the update still completes.
TEST_F(VersionSilentTest, DownloadsFilesOfListedSizeZeroAndCompletesWhenNothingIsOwed) {
  struct Case {
    std::string name;
    bool journaled;  // every file is already proven by the journal
    E decision;
  };
  const std::vector<Case> cases = {
      {"files of size 0", false, E::CheckNeedUpdateFileSuccess},
      {"nothing owed", true, E::CheckNeedUpdateFileFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VersionSilent::clear();
    events.clear();
    FreshDataFolder();
    auto files = ServeFiles(2, 100);
    // The size is changed after serving, so the list says 0 while the server holds 100 bytes.
    for (const auto& file : files) file->size = 0;
    ServeList("8", files);
    if (c.journaled) {
      for (const auto& file : files) {
        // The local file is the key plus ".res". The journal line alone would claim a file that is
        // not there.
        data.Write(file->key + ".res", Served(file->key));
        file->downloadDone = true;
        VersionListText::AppendJournalLine(ListPath() + ".update", *file);
      }
    }
    // Drops the earlier case's requests, which would otherwise make the journaled case look as if
    // it had downloaded.
    server->Requests().Clear();
    StartAndRecord("8");
    ASSERT_TRUE(PumpUntil([&] { return Finished(); }));
    EXPECT_NE(std::find(events.begin(), events.end(), c.decision), events.end());
    EXPECT_EQ(Updater().GetCurVerionCode(), "8");
    for (const auto& file : files) EXPECT_EQ(ReadTextFile(file->downloadLocalPath), Served(file->key));
    EXPECT_EQ(RequestsOf(files[0]->key).empty(), c.journaled);
    EXPECT_FALSE(fs::exists(ListPath() + ".update"));
  }
}

// The host merges and locates the files owed on the file worker; a script's replacement of either step
// runs instead, on the main thread, and decides what is fetched.
TEST_F(VersionSilentTest, AScriptsMergeOrCheckOfTheFilesOwedReplacesTheHosts) {
  struct Case {
    std::string name;
    // A reference to the static slot itself, so filling it changes what the updater calls.
    script::HotfixSlot<void(VersionSilent*)>& slot;
    bool finishes;  // a merge that owes nothing completes the update at once
  };
  const std::vector<Case> cases = {
      {"merge", VersionSilent::Hotfix0_MergeLocalWithServerFileList, true},
      {"check", VersionSilent::Hotfix0_CheckNeedUpdateFileList, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VersionSilent::clear();
    events.clear();
    FreshDataFolder();
    const auto files = ServeFiles(3);
    ServeList("8", files);
    server->Requests().Clear();
    int calls = 0;
    bool onMainThread = false;
    const std::thread::id mainThread = std::this_thread::get_id();
    // The replacement does nothing but count. An empty merge leaves nothing owed and the update
    // completes; an empty check leaves the update undecided, so nothing is fetched and the code
    // does not become 8.
    c.slot.Fill([&](VersionSilent*) {
      ++calls;
      onMainThread = std::this_thread::get_id() == mainThread;
    });
    StartAndRecord("8");
    // EXPECT rather than ASSERT, so that the slot is cleared below even on failure. The lambda
    // refers to locals of this iteration and must not stay in a static slot after it.
    EXPECT_TRUE(PumpUntil([&] { return calls > 0 && (!c.finishes || Finished()); }));
    Step(10);
    c.slot.Clear();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMainThread);
    for (const auto& file : files) EXPECT_TRUE(RequestsOf(file->key).empty()) << file->key;
    EXPECT_EQ(Updater().GetCurVerionCode() == "8", c.finishes);
  }
}

TEST_F(VersionSilentTest, RefusesUnsafeVersionCodesAndResourceUrls) {
  ServeList("8", ServeFiles(1));
  // The code becomes part of a file name, as in ".8.download", so "../8" would climb out of the
  // folder. The other two rows have a good code but a scheme that is refused.
  for (const auto& [code, url] : std::vector<std::pair<std::string, std::string>>{
           {"../8", ResUrl()}, {"8", "file:///etc/"}, {"8", "ftp://127.0.0.1/"}}) {
    SCOPED_TRACE(code + " " + url);
    Updater().Init(code, url);
    // A refused Init still ends up inited, so code waiting for that does not hang; the refusal
    // shows in the log and in the absence of requests.
    ASSERT_TRUE(PumpUntil([&] { return Updater().IsInited(); }));
    EXPECT_TRUE(Logged(base::LogLevel::Error, "Init: refused"));
    Step(5);
    EXPECT_TRUE(server->Requests().Records().empty());
  }
}

}  // namespace
