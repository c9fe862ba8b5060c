/*
 * Drives MovieUtil from request to delivery. A test puts a movie file in place, calls
 * LoadMovieBytes, which hands back an entry at once, and then steps frames until a callback runs
 * or the entry reports isLoaded. Entries are shared: one path gives the same entry to its callers
 * until RemoveCache or Dispose drops it. The count of active web requests shows whether a read was
 * started, and the error log shows whether it failed. The last test goes through the same cycle
 * from Lua.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ClientFiles.h"
#include "ClientLuaTest.h"
#include "MovieFiles.h"
#include "client/core/HostRunner.h"
#include "client/media/MovieUtil.h"
#include "client/resources/BundleMananger.h"
#include "platform/web/WebRequestService.h"

namespace keel::test {
namespace {

using MovieUtilTest = MovieFilesOf<ClientFilesTest>;

// One callback as it arrived. The list order gives the order of the calls, and the shared pointer
// lets a test check that callers got the same entry and not just equal bytes.
struct Delivery {
  std::string who;
  std::shared_ptr<MovieCacheInfo> entry;
};

TEST_F(MovieUtilTest, RequestsDuringARunningReadShareItAndAreCalledBackInOrder) {
  WriteDownloaded("video/intro", "movie bytes");
  std::vector<Delivery> deliveries;
  MovieUtil& movies = *MovieUtil::Instance();
  const auto first = movies.LoadMovieBytes("video/intro", [&](auto e) {
    deliveries.push_back({"first", e});
  });
  const auto second = movies.LoadMovieBytes("video/intro", [&](auto e) {
    deliveries.push_back({"second", e});
  });
  EXPECT_EQ(first, second);
  // No frame has been stepped yet, so the entry is seen here in its waiting state: loading and not
  // loaded. Both flags turn over once the read is done.
  EXPECT_TRUE(first->isLoading);
  EXPECT_FALSE(first->isLoaded);
  EXPECT_EQ(platform::WebRequestService::Current()->ActiveCount(), 1u) << "one read of the file";

  // Asserted and not merely expected, because the lines below index the list and would run past
  // its end if a callback were absent.
  ASSERT_TRUE(StepUntilFrames([&] { return deliveries.size() == 2; }));
  EXPECT_EQ(deliveries[0].who, "first");
  EXPECT_EQ(deliveries[1].who, "second");
  EXPECT_EQ(deliveries[0].entry, first);
  EXPECT_EQ(deliveries[1].entry, first);
  EXPECT_EQ(BytesOf(first), "movie bytes");
  EXPECT_TRUE(first->isLoaded);
  EXPECT_FALSE(first->isLoading);

  // Held bytes answer at once, without a read; a preload without a callback is fine too.
  const std::shared_ptr<const base::Bytes> held = first->movieBytes;
  movies.LoadMovieBytes("video/intro", [&](auto e) { deliveries.push_back({"third", e}); });
  // There is no step between the request and this check, so the third callback must have run
  // inside LoadMovieBytes itself.
  ASSERT_EQ(deliveries.size(), 3u);
  EXPECT_EQ(deliveries[2].entry, first);
  EXPECT_EQ(movies.LoadMovieBytes("video/intro", nullptr), first);
  EXPECT_EQ(platform::WebRequestService::Current()->ActiveCount(), 0u);
  // Compares addresses. Holding the first array keeps it alive, so a new array could not pass by
  // landing at the same address.
  EXPECT_EQ(first->movieBytes, held) << "the same array, never a copy";
  EXPECT_EQ(ErrorCount(), 0u);
}

// The same movie path exists in both places with different bytes, so the delivered bytes tell
// which place was read. The packaged file is stored under another name, which the file map gives
// for "res/video/intro.res".
TEST_F(MovieUtilTest, PackagedMoviesAreMappedDownloadedOnesAreNot) {
  package.Write("stored-intro", "packaged bytes");
  FileUtils::_fileMap = {{"res/video/intro.res", "stored-intro"}};
  data.Write("res/video/intro.res", "downloaded bytes");
  struct Case {
    const char* name;
    bool useIn;
    std::string expectedPath;
    std::string expectedBytes;
  };
  const std::vector<Case> cases = {
      {"packaged", true, package.Path().string() + "/stored-intro", "packaged bytes"},
      {"downloaded", false, DataPath("video/intro"), "downloaded bytes"},
  };
  MovieUtil& movies = *MovieUtil::Instance();
  for (const Case& c : cases) {
    // The key that chooses the place has no ".res" ending, unlike the key in the file map.
    BundleMananger::Instance().SetUseIn("res/video/intro", c.useIn);
    EXPECT_EQ(movies.GetMovieFullPath("video/intro"), c.expectedPath) << c.name;
    std::shared_ptr<MovieCacheInfo> delivered;
    movies.LoadMovieBytes("video/intro", [&](auto e) { delivered = e; });
    ASSERT_TRUE(StepUntilFrames([&] { return delivered != nullptr; })) << c.name;
    EXPECT_EQ(BytesOf(delivered), c.expectedBytes) << c.name;
    // Without this the second case would be answered from the entry of the first and deliver
    // "packaged bytes".
    movies.RemoveCache("video/intro");
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(MovieUtilTest, GetCacheNeverReadsAndForgetsRemovedPaths) {
  WriteDownloaded("video/intro", "movie bytes");
  MovieUtil& movies = *MovieUtil::Instance();
  EXPECT_EQ(movies.GetCache("video/intro"), nullptr);
  // Asking for an unknown path gives null and must not start a read as a side effect.
  EXPECT_EQ(platform::WebRequestService::Current()->ActiveCount(), 0u);

  const auto entry = movies.LoadMovieBytes("video/intro", nullptr);
  // The entry is listed from the moment of the request, before its bytes have arrived.
  EXPECT_EQ(movies.GetCache("video/intro"), entry);
  ASSERT_TRUE(StepUntilFrames([&] { return entry->isLoaded; }));
  movies.RemoveCache("video/intro");
  // Removing a path that was never requested must do nothing; the error count at the end covers
  // it.
  movies.RemoveCache("video/never-asked");
  EXPECT_EQ(movies.GetCache("video/intro"), nullptr);
  EXPECT_EQ(BytesOf(entry), "movie bytes") << "whoever took the entry keeps its bytes";
  EXPECT_EQ(ErrorCount(), 0u);
}

// Dropping an entry while it is read ends every read of it without a callback, also the first one when
// a second request waits behind it; the next request reads the file afresh into a new entry.
TEST_F(MovieUtilTest, DroppingAnEntryDuringItsReadCallsNobodyBack) {
  WriteDownloaded("video/intro", "movie bytes");
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas capture nothing and get the MovieUtil
    // as their argument.
    void (*drop)(MovieUtil&);
  };
  const std::vector<Case> cases = {
      {"Dispose", [](MovieUtil& movies) { movies.Dispose(); }},
      {"RemoveCache", [](MovieUtil& movies) { movies.RemoveCache("video/intro"); }},
  };
  MovieUtil& movies = *MovieUtil::Instance();
  for (const Case& c : cases) {
    int callbacks = 0;
    const auto dropped = movies.LoadMovieBytes("video/intro", [&](auto) { ++callbacks; });
    movies.LoadMovieBytes("video/intro", [&](auto) { ++callbacks; });
    // No frame passes between the two requests and the drop, so both callbacks are still waiting
    // when the entry goes.
    c.drop(movies);
    Step(10);
    EXPECT_EQ(callbacks, 0) << c.name;
    EXPECT_EQ(movies.GetCache("video/intro"), nullptr) << c.name;

    std::shared_ptr<MovieCacheInfo> fresh;
    movies.LoadMovieBytes("video/intro", [&](auto e) { fresh = e; });
    EXPECT_EQ(platform::WebRequestService::Current()->ActiveCount(), 1u) << c.name << ": read again";
    ASSERT_TRUE(StepUntilFrames([&] { return fresh != nullptr; })) << c.name;
    // The dropped entry is still held here, so the new one cannot reuse its address and the
    // comparison is a real one.
    EXPECT_NE(fresh, dropped) << c.name;
    EXPECT_EQ(BytesOf(fresh), "movie bytes") << c.name;
    // Checked again after the new read has finished, as its end must not call back those who
    // waited on the dropped entry.
    EXPECT_EQ(callbacks, 0) << c.name;
    // An entry left loaded would answer the next case's requests at once and make its count 2
    // where 0 is expected.
    movies.Dispose();
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

// After a failed read isLoaded is true while movieBytes is null: the flag means that the read has
// ended, not that it succeeded. A caller has to look at the bytes as well.
TEST_F(MovieUtilTest, FailedReadsAreLoggedCalledBackAndTriedAgainLater) {
  struct Case {
    const char* name;
    bool empty;  // else missing
  };
  const std::vector<Case> cases = {{"missing", false}, {"empty", true}};
  MovieUtil& movies = *MovieUtil::Instance();
  for (const Case& c : cases) {
    // Only the key is marked as downloaded. WriteDownloaded would also create the file, which the
    // "missing" case must not have.
    BundleMananger::Instance().SetUseIn("res/video/lost", false);
    if (c.empty) data.Write("res/video/lost.res", "");
    std::vector<std::shared_ptr<MovieCacheInfo>> delivered;
    movies.LoadMovieBytes("video/lost", [&](auto e) { delivered.push_back(e); });
    movies.LoadMovieBytes("video/lost", [&](auto e) { delivered.push_back(e); });
    ASSERT_TRUE(StepUntilFrames([&] { return delivered.size() == 2; })) << c.name;
    EXPECT_EQ(delivered[0], delivered[1]) << c.name;
    EXPECT_TRUE(delivered[0]->isLoaded) << c.name;
    EXPECT_FALSE(delivered[0]->isLoading) << c.name;
    EXPECT_EQ(delivered[0]->movieBytes, nullptr) << c.name;
    EXPECT_TRUE(Logged(base::LogLevel::Error, "MovieUtil: MovieUtil 加载失败:" + DataPath("video/lost")))
        << c.name;
    EXPECT_EQ(movies.GetCache("video/lost"), delivered[0]) << c.name << ": a failed entry stays listed";

    data.Write("res/video/lost.res", "found at last");
    std::shared_ptr<MovieCacheInfo> again;
    movies.LoadMovieBytes("video/lost", [&](auto e) { again = e; });
    ASSERT_TRUE(StepUntilFrames([&] { return again != nullptr; })) << c.name;
    // A retry after a failure fills the entry that is already listed, so holders of the failed
    // entry see the bytes too. After a drop, by contrast, a new entry is made.
    EXPECT_EQ(again, delivered[0]) << c.name;
    EXPECT_EQ(BytesOf(again), "found at last") << c.name;
    // Both the entry and the file are cleared away, so the bytes found here cannot carry over into
    // another case.
    movies.Dispose();
    std::filesystem::remove(data / "res/video/lost.res");
  }
}

// The restart's first frame stops every routine on HostRunner before its third frame empties the table:
// a read stopped that way must not leave its entry waiting for itself.
TEST_F(MovieUtilTest, AReadStoppedWithTheHostsRoutinesCanBeAskedForAgain) {
  WriteDownloaded("video/intro", "movie bytes");
  MovieUtil& movies = *MovieUtil::Instance();
  int callbacks = 0;
  const auto entry = movies.LoadMovieBytes("video/intro", [&](auto) { ++callbacks; });
  HostRunner::Instance()->StopAllRoutines();
  // Stopping the routine has to reset the flag by itself, as no frame runs in between. If it
  // stayed set, the next request would wait on a read that no longer exists.
  EXPECT_FALSE(entry->isLoading);
  EXPECT_FALSE(entry->isLoaded);
  Step(5);
  EXPECT_EQ(callbacks, 0);

  movies.LoadMovieBytes("video/intro", [&](auto) { ++callbacks; });
  // Exactly one call: the second request is answered, while the callback of the stopped read stays
  // dropped.
  ASSERT_TRUE(StepUntilFrames([&] { return callbacks == 1; }));
  // The entry comes from the first request, so this also shows that the second read filled the
  // same entry.
  EXPECT_EQ(BytesOf(entry), "movie bytes");
}

TEST_F(MovieUtilTest, WithoutAHostRunnerNothingIsReadAndTheReasonIsLogged) {
  WriteDownloaded("video/intro", "movie bytes");
  world().DestroyImmediate(HostRunner::Instance()->GetNode());
  // The result is dereferenced right away: even when no read can start, the caller gets an entry
  // and not null.
  const auto entry = MovieUtil::Instance()->LoadMovieBytes("video/intro", nullptr);
  EXPECT_FALSE(entry->isLoading);
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "MovieUtil: LoadMovieBytes: no HostRunner to read video/intro on"));
}

using MovieUtilBindingsTest = MovieFilesOf<ClientFilesLuaTest>;

TEST_F(MovieUtilBindingsTest, ScriptsPreloadPollAndFreeMovies) {
  WriteDownloaded("video/intro", "movie bytes");
  Run(R"lua(
    movies = MovieUtil.Instance
    seen = {}
    preload = movies:LoadMovieBytes("video/intro")
    movies:LoadMovieBytes("video/intro", function(entry) seen[#seen + 1] = entry.cgPath end)
  )lua");
  // A nil value leaves no slot in the printed table. Only isLoaded shows, so the bytes and the
  // unknown path's entry are both nil at this point.
  EXPECT_EQ(Show("{preload.isLoaded, preload.movieBytes, movies:GetCache('video/never')}"), "{[1]=false}");
  ASSERT_TRUE(StepUntilFrames([&] { return Show("seen[1]") != "nil"; }));
  // The third value shows that scripts can compare entries with ==, and that GetCache gives them
  // the entry the preload returned.
  EXPECT_EQ(Show("{preload.movieBytes, seen[1], movies:GetCache('video/intro') == preload}"),
            R"({[1]="movie bytes",[2]="video/intro",[3]=true})");
  Run(R"lua(
    movies:RemoveCache("video/intro")
    gone = movies:GetCache("video/intro")
    preload.movieBytes = ""
  )lua");
  // Both values are nil: the removed path has no entry, and the entry the script still holds has
  // given up its bytes after the assignment.
  EXPECT_EQ(Show("{gone, preload.movieBytes}"), "{}");
  // Show prints strings in quotes, so the expected path needs them too.
  std::string quoted = "\"";
  quoted.append(DataPath("video/intro")).append("\"");
  EXPECT_EQ(Show("movies:GetMovieFullPath('video/intro')"), quoted);
}

}  // namespace
}  // namespace keel::test
