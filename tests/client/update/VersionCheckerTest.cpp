/*
 * Runs the foreground version checker through whole updates and judges it by the events it sends,
 * the files it leaves in the data folder and the requests the servers recorded. The usual order is
 * to publish an update folder, boot the checker on a packaged list, set the version reply, send
 * the check, step frames until the comparison is done and then start the download. Three files in
 * the data folder carry the state between these steps: the list itself, a cached copy of the
 * server's list named after its version, and a journal of finished files. Other tests cover the
 * local list read, the version texts and the script slots.
 */
#include "client/update/LocalVersionList.h"
#include "client/update/VersionChecker.h"
#include "client/update/VersionSilent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BootRecorder.h"
#include "CaseNames.h"
#include "HotfixCases.h"
#include "TempDir.h"
#include "UpdateListText.h"
#include "client/core/HostRunner.h"
#include "client/net/NetFixture.h"
#include "client/update/VersionBuild.h"
#include "engine/Node.h"
#include "servers/http/HttpServer.h"

namespace keel::test {
namespace {

namespace fs = std::filesystem;
using E = CHECK_VERSION_EVENT;

// Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty text, so a
// missing file shows up as a failed comparison.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A list as the client writes it: every file downloaded but those still read from the package.
std::string WrittenList(const std::string& code, const Files& files, const std::set<std::string>& packaged) {
  // The map iterates in key order, which fixes the order of the lines; the last line has no line
  // break.
  std::string text = "version;" + code + ";0";
  for (const auto& [key, content] : files) {
    text += '\n';
    text += EntryLine(key, content);
    // The fifth field is absent from the server's own lists: 1 for a file in the data folder, 0
    // for one in the package.
    text += packaged.contains(key) ? ";0" : ";1";
  }
  return text;
}

// The checker against the game server for the version check and the test HTTP server for the update
// folder, with its package and data folders, frames stepped until an event arrives.
class VersionCheckerTest : public NetTest {
 protected:
  VersionCheckerTest() {
    world().App().Facts().packagePath = package.Path().string();
    world().App().Facts().persistentDataPath = data.Path().string();
    world().CreateNode("HostRunner").AddComponent<HostRunner>();
    GameConst::isFullPackage = true;
    // Both objects are reached through a static Instance(), so what an earlier test left in them
    // has to go before this one uses them.
    VersionChecker::clear();
    VersionSilent::clear();
    auto started = servers::HttpServer::Start({.root = updates.Path()});
    EXPECT_TRUE(started.Ok()) << started.Error();
    // ASSERT cannot be used in a constructor. After a failed start the expectation is recorded and
    // updateServer stays null.
    if (started.Ok()) updateServer = std::move(started).Value();
    checker().SetEventCallback([this](CheckVersionMsg& message) { events.push_back(message.e); });
  }
  ~VersionCheckerTest() override {
    // The event callback captures this fixture. The checker is disposed here because the members,
    // the event record among them, are destroyed only after this body.
    checker().Dispose();
    VersionSilent::Instance().Dispose();
  }

  VersionChecker& checker() { return *VersionChecker::Instance(); }

  // The update server's folder and list of version `code`; the local list is packaged at version 1.
  void Publish(const std::string& code, const Files& files) {
    // Keys carry no extension: the list names res/a, the folder holds res/a.res.
    for (const auto& [key, content] : files) updates.Write(key + ".res", content);
    updates.Write("res/version.res", ListText(code, files));
  }
  std::string Reply(int code, int resversion, const std::string& extra = "") const {
    // The resource path gets a closing slash. The extra text goes in just before the closing
    // brace, so it has to bring its own leading comma.
    return "{\"code\":" + std::to_string(code) + ",\"resversion\":" + std::to_string(resversion) +
           ",\"resPath\":\"" + updateServer->BaseUrl() + "/\"" + extra + "}";
  }
  // A test that wants a list in the data folder writes it before calling this, since Init reads
  // the local list. A failed ASSERT in here leaves only this helper, not the test that called it.
  void Boot(const std::string& packagedList) {
    package.Write("res/version.res", packagedList);
    bool read = false;
    checker().Init([&](bool ok) { read = ok; });
    ASSERT_TRUE(PumpUntil([&] { return checker().IsInited(); }));
    EXPECT_TRUE(read);
  }
  // Steps frames until the event has arrived.
  bool PumpUntilEvent(E e) {
    // The whole record is searched, so an event that came before the call counts at once. To wait
    // for a new one of the same kind, clear the record first.
    return PumpUntil([&] { return std::find(events.begin(), events.end(), e) != events.end(); });
  }
  // The events with each run of progress events (13) shown once.
  std::vector<int> Sequence() const {
    std::vector<int> shown;
    for (E e : events) {
      // Only neighbouring progress events are merged: 11, 13, 13, 14, 13 becomes 11, 13, 14, 13.
      // This keeps comparisons independent of how many progress reports a file produced.
      if (e == E::DownloadSingleFileProgress && !shown.empty() && shown.back() == 13) continue;
      shown.push_back(static_cast<int>(e));
    }
    return shown;
  }
  // The path is compared as the server recorded it, with its leading slash. The matches are
  // copied, so the result does not change with later requests.
  std::vector<servers::RequestRecord> RequestsFor(const std::string& path) const {
    std::vector<servers::RequestRecord> found;
    for (const servers::RequestRecord& record : updateServer->Requests().Records())
      if (record.path == path) found.push_back(record);
    return found;
  }
  fs::path DataList() const { return data.Path() / "res/version.res"; }

  TempDir package;
  TempDir data;
  // Declared before the server that serves it, so the server is destroyed first and its folder
  // outlives it.
  TempDir updates;
  std::unique_ptr<servers::HttpServer> updateServer;
  std::vector<E> events;
};

// One reply and what it must lead to. The events are the expected Sequence(), written as the
// numbers of the event type.
struct DecisionCase {
  const char* name;
  std::string reply;  // the version server's text; empty: the request fails
  std::vector<int> events;
  bool audit;           // GameConst::IsAudit afterwards
  bool fetchesTheList;  // the server list was asked for
  bool startsTheBackgroundUpdater;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const DecisionCase& c, std::ostream* os) {
  *os << c.name;
}

class VersionCheckDecisions : public VersionCheckerTest,
                              public ::testing::WithParamInterface<DecisionCase> {};

// The reply decides between a store update, review mode, a resource update and nothing; a failed request
// or a reply that is no JSON object is event 5.
TEST_P(VersionCheckDecisions, SendsTheEventsOfTheReply) {
  const DecisionCase& c = GetParam();
  Publish("2", {{"res/a", "a"}});
  // The local content differs from the published one, so a resource update finds one file to fetch
  // and ends in event 9.
  Boot(ListText("1", {{"res/a", "old"}}));
  if (c.reply.empty()) {
    server->Http().AddFault("version/check", servers::game::GameFault::ServerError);
  } else {
    // The server's address is known only once it runs, so the table holds a placeholder that is
    // filled in here.
    std::string reply = c.reply;
    const std::string placeholder = "RESPATH";
    if (const auto at = reply.find(placeholder); at != std::string::npos)
      reply.replace(at, placeholder.size(), updateServer->BaseUrl() + "/");
    server->Http().SetReply("version/check", reply);
  }
  checker().SendCheckVerion();
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= c.events.size(); }));
  // The wait ends as soon as enough events are there; the extra frames give a surplus event time
  // to arrive and fail the comparison.
  Step(3);
  EXPECT_EQ(Sequence(), c.events);
  EXPECT_EQ(GameConst::IsAudit, c.audit);
  EXPECT_EQ(!RequestsFor("/res/version.res").empty(), c.fetchesTheList);
  // The background updater got the server's resource URL.
  EXPECT_EQ(VersionSilent::Instance().GetFileDownloadURL("res/a.res"),
            (c.startsTheBackgroundUpdater ? updateServer->BaseUrl() + "/" : std::string()) + "/res/a.res");
  // The request carries the twelve members the version server checks (a faulted request is not read).
  const auto records = server->Http().Records();
  // This must be an ASSERT for the count, since a faulted request leaves no record at all.
  ASSERT_EQ(records.size(), c.reply.empty() ? 0u : 1u);
  for (const auto& record : records) EXPECT_TRUE(record.problems.empty()) << record.problems.front();
}

// Columns: events, review mode afterwards, the server list fetched, the background updater started.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheckDecisions,
    ::testing::Values(
        DecisionCase{
            "Nothing", R"({"code":0,"resversion":1,"resPath":"RESPATH"})", {1, 4}, false, false, true},
        DecisionCase{"StoreUpdateLeavesReviewAlone",
                     R"({"code":10001,"audit":1,"url":"https://store"})",
                     {1, 2},
                     false,
                     false,
                     false},
        DecisionCase{"Review",
                     R"({"code":10000,"audit":1,"resversion":2,"resPath":"RESPATH"})",
                     {1, 6},
                     true,
                     false,
                     true},
        DecisionCase{"ResourceUpdate",
                     R"({"code":10000,"resversion":2,"resPath":"RESPATH"})",
                     {1, 3, 8, 9},
                     false,
                     true,
                     true},
        DecisionCase{"FailedRequest", "", {1, 5}, false, false, false},
        DecisionCase{"ReplyIsNoJson", "<html>busy</html>", {1, 5}, false, false, false},
        DecisionCase{"ReplyIsAnArray", "[10000]", {1, 5}, false, false, false}),
    PrintedCaseName{});

// The whole foreground update: three groups, each file journaled as it lands, then the new list.
TEST_F(VersionCheckerTest, ResourceUpdateDownloadsEveryChangedFileAndWritesTheNewList) {
  const Files files = {{"res/a", "a1"},
                       {"res/b", std::string(3000, 'b')},
                       {"res/c", "c"},
                       {"res/d", "d"},
                       {"res/same", "same"},
                       {"res/ui/e", "e"},
                       {"res/ui/f", std::string(5000, 'f')}};
  Publish("2", files);
  // res/same has the same content in both lists and must not be fetched; res/a differs and the
  // other five are new, which makes six downloads.
  Boot(ListText("1", {{"res/a", "a0"}, {"res/same", "same"}}));
  server->Http().SetReply("version/check", Reply(10000, 2));
  checker().SendCheckVerion();
  ASSERT_TRUE(PumpUntilEvent(E::CheckNeedUpdateFileSuccess));
  ASSERT_TRUE(checker().downloadGroups.has_value());
  EXPECT_EQ(checker().downloadGroups->size(), 3u);
  // Sizes are whole kilobytes rounded up: 3000 bytes count as 3 and 5000 as 5, the four tiny files
  // as 1 each, 12 in all.
  EXPECT_EQ(checker().GetTotalDownloadSize(), 1u + 3 + 1 + 1 + 1 + 5);

  // Created before the download starts, so that the stage and its first progress report are
  // recorded.
  BootRecorder stages;
  checker().StartDownload(20);
  ASSERT_TRUE(PumpUntil([&] { return events.back() == E::DownloadAllFileSuccess; }));
  EXPECT_EQ(stages.events, std::vector<std::string>{"stage update download"});
  ASSERT_FALSE(stages.progress.empty());
  for (const BootProgress& report : stages.progress) {
    EXPECT_EQ(report.filesTotal, 6);
    // The total comes from the rounded sizes in the list, 12 * 1024 = 12288, not from the 8005
    // bytes the six files really hold.
    EXPECT_EQ(report.bytesTotal, 12u * 1024);
  }
  EXPECT_EQ(stages.progress.back().filesDone, 6);
  const std::vector<int> shown = Sequence();
  // Guards the fixed positions read below: the first five events and the one at index 5.
  ASSERT_GE(shown.size(), 6u);
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 5), (std::vector<int>{1, 3, 8, 9, 11}));
  EXPECT_EQ(shown[5], 13);
  // Merging affects only event 13, so each of the six files still shows its own 14.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 14), 6);
  EXPECT_EQ(shown.back(), 15);
  // The groups download side by side, so between the start (11) and the end (15) the order of
  // progress and finished files is not fixed; only their kinds are checked.
  EXPECT_TRUE(std::all_of(shown.begin() + 5, shown.end() - 1, [](int e) { return e == 13 || e == 14; }));

  for (const auto& [key, content] : files) {
    if (key != "res/same") {
      EXPECT_EQ(ReadAll(data.Path() / (key + ".res")), content) << key;
    }
  }
  // Only the unchanged file keeps its packaged place.
  EXPECT_EQ(ReadAll(DataList()), WrittenList("2", files, {"res/same"}));
  // With the new list in place, both helper files have done their work: the journal and the cached
  // server list of version 2 must be gone.
  EXPECT_FALSE(fs::exists(DataList().string() + ".update"));
  EXPECT_FALSE(fs::exists(DataList().string() + ".2.download"));
  EXPECT_EQ(checker().GetCurVerionCode(), "2");
  EXPECT_FLOAT_EQ(checker().GetDownloadProgress(), 1.0f);
  EXPECT_TRUE(RequestsFor("/res/same.res").empty());
}

// Event 10 must not lock the player out: with nothing to fetch the download completes at once.
TEST_F(VersionCheckerTest, NothingToFetchCompletesAtOnceAndWritesTheNewList) {
  Publish("3", {{"res/a", "a"}});
  Boot(ListText("1", {{"res/a", "a"}}));
  server->Http().SetReply("version/check", Reply(10000, 3));
  checker().SendCheckVerion();
  // Despite its name, this event means that the comparison found no file to fetch.
  ASSERT_TRUE(PumpUntilEvent(E::CheckNeedUpdateFileFailed));
  // Dropping the events of the check leaves just those that StartDownload sends.
  events.clear();
  checker().StartDownload(20);
  // No frame is stepped in between, so both events have to come from within the call.
  EXPECT_EQ(Sequence(), (std::vector<int>{11, 15}));
  // The version moves from 1 to 3 although no file changed, and res/a keeps its 0 because it is
  // still read from the package.
  EXPECT_EQ(ReadAll(DataList()), WrittenList("3", {{"res/a", "a"}}, {"res/a"}));
  EXPECT_EQ(checker().GetCurVerionCode(), "3");
  EXPECT_FALSE(fs::exists(DataList().string() + ".3.download"));
}

TEST_F(VersionCheckerTest, StartDownloadBeforeAComparisonWritesNothing) {
  Boot(ListText("1", {{"res/a", "a"}}));
  // Boot read the local list only and no check was sent. Without a server list the call has to end
  // at its log line, with no event and no list written.
  checker().StartDownload(20);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(fs::exists(DataList()));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "StartDownload: no server list has been compared yet"));
}

struct ListFaultCase {
  const char* name;
  std::string serverList;  // what the server answers for the list; empty: 404
  std::string cached;      // a cached copy of the same version; empty: none
};

void PrintTo(const ListFaultCase& c, std::ostream* os) {
  *os << c.name;
}

class VersionListFaults : public VersionCheckerTest, public ::testing::WithParamInterface<ListFaultCase> {};

// A list that cannot be fetched or does not parse is event 7 with its reason, and nothing is kept of it.
TEST_P(VersionListFaults, RejectsTheListAsEvent7) {
  const ListFaultCase& c = GetParam();
  // An empty text writes no file, which is what makes the server answer 404.
  if (!c.serverList.empty()) updates.Write("res/version.res", c.serverList);
  // The cached copy's name carries the version from the reply, 2, not that of the local list.
  const fs::path cache = DataList().string() + ".2.download";
  if (!c.cached.empty()) data.Write("res/version.res.2.download", c.cached);
  Boot(ListText("1", {{"res/a", "a"}}));
  server->Http().SetReply("version/check", Reply(10000, 2));
  checker().SendCheckVerion();
  ASSERT_TRUE(PumpUntilEvent(E::DownloadVersionResError));
  EXPECT_EQ(Sequence(), (std::vector<int>{1, 3, 7}));
  EXPECT_FALSE(checker().msg.error.empty());
  // A bad copy must not stay: a later check for version 2 would read it instead of asking the
  // server and fail again.
  EXPECT_FALSE(fs::exists(cache));
  EXPECT_FALSE(fs::exists(DataList()));
  EXPECT_FALSE(fs::exists(data.Path() / "x.res"));
}

// Each malformed list spoils the key or the size under a good header and with a real md5. In the
// last row the bad text comes from the cache, and the server has no list to offer.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionListFaults,
    ::testing::Values(ListFaultCase{"Missing", "", ""},
                      ListFaultCase{"KeyLeavesTheDataFolder", "version;2;0\n../x;x;1;" + Md5("x"), ""},
                      ListFaultCase{"AbsoluteKey", "version;2;0\n/x;x;1;" + Md5("x"), ""},
                      ListFaultCase{"SizeIsNoNumber", "version;2;0\nres/a;a;big;" + Md5("a"), ""},
                      ListFaultCase{"CachedCopyDoesNotParse", "", "version;2;0\nres/a;a;big;" + Md5("a")}),
    PrintedCaseName{});

TEST_F(VersionCheckerTest, ACachedListOfTheSameVersionIsReadAndNotFetched) {
  Publish("2", {{"res/a", "a"}});
  // The cached text equals the published one, so the comparison ends the same from either source;
  // only the server's record of requests tells which was used.
  const std::string cached = ListText("2", {{"res/a", "a"}});
  data.Write("res/version.res.2.download", cached);
  Boot(ListText("1", {{"res/a", "a0"}}));
  server->Http().SetReply("version/check", Reply(10000, 2));
  checker().SendCheckVerion();
  ASSERT_TRUE(PumpUntilEvent(E::CheckNeedUpdateFileSuccess));
  EXPECT_TRUE(RequestsFor("/res/version.res").empty());
  // Reading the copy does not use it up. It stays unchanged as long as the download has not
  // finished.
  EXPECT_EQ(ReadAll(DataList().string() + ".2.download"), cached);
}

// A failed file pauses its group; the checker stops the others and reports 12; StartDownload goes on.
TEST_F(VersionCheckerTest, AFailedFileIsEvent12AndStartDownloadResumes) {
  Publish("2", {{"res/a", "a"}, {"res/b", "b"}});
  Boot(ListText("1", {}));
  server->Http().SetReply("version/check", Reply(10000, 2));
  // The fault has to cover all the tries the first run spends on res/b, or the file would arrive
  // and event 12 would not come. The second run must then get past whatever is left of it.
  updateServer->AddFault("/res/b.res", servers::HttpFault::ErrorStatus(404), 10);
  checker().SendCheckVerion();
  ASSERT_TRUE(PumpUntilEvent(E::CheckNeedUpdateFileSuccess));
  checker().StartDownload(20);
  ASSERT_TRUE(PumpUntilEvent(E::DownloadSingleFileError));
  EXPECT_FALSE(fs::exists(DataList()));
  // Only the finished file is journaled, as its list entry with the downloaded mark 1. Unlike in
  // the list, each journal line ends with a line break.
  EXPECT_EQ(ReadAll(DataList().string() + ".update"), EntryLine("res/a", "a") + ";1\n");

  events.clear();
  checker().StartDownload(20);
  ASSERT_TRUE(PumpUntilEvent(E::DownloadAllFileSuccess));
  EXPECT_EQ(ReadAll(data.Path() / "res/b.res"), "b");
  // One request over both runs: the resumed download does not fetch the finished file again.
  EXPECT_EQ(RequestsFor("/res/a.res").size(), 1u);
}

// The new list could not be written: the player is told (12) and the journal stays, so nothing is lost.
TEST_F(VersionCheckerTest, AListThatCannotBeWrittenIsEvent12AndKeepsTheJournal) {
  Publish("2", {{"res/a", "a"}});
  Boot(ListText("1", {}));
  server->Http().SetReply("version/check", Reply(10000, 2));
  checker().SendCheckVerion();
  ASSERT_TRUE(PumpUntilEvent(E::CheckNeedUpdateFileSuccess));
  fs::create_directories(DataList());  // a folder where the list goes: the rename onto it fails
  checker().StartDownload(20);
  ASSERT_TRUE(PumpUntilEvent(E::DownloadSingleFileError));
  EXPECT_TRUE(fs::exists(DataList().string() + ".update"));
  // The cached server list stays with the journal, so both halves of the unfinished update are
  // still there.
  EXPECT_TRUE(fs::exists(DataList().string() + ".2.download"));
  // The file itself did arrive, but success may be reported only once the list is written too;
  // event 12 takes the place of 15.
  EXPECT_EQ(std::count(events.begin(), events.end(), E::DownloadAllFileSuccess), 0);
}

TEST_F(VersionCheckerTest, ADamagedDataFolderListFallsBackToThePackagedOne) {
  // The size "many" is no number. The header before it is well formed, so a result of 4 and not 9
  // shows that nothing of the damaged list was kept.
  data.Write("res/version.res", "version;9;0\nres/a;a;many;" + Md5("a"));
  Boot(ListText("4", {{"res/a", "a"}}));
  EXPECT_EQ(checker().GetCurVerionCode(), "4");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "reading the packaged list instead"));
}

TEST_F(VersionCheckerTest, AnUnreadableListLeavesTheCheckerUninitialised) {
  bool answered = false;
  // Starts as true so that the false expected below can only come from the callback.
  bool read = true;
  checker().Init([&](bool ok) {
    answered = true;
    read = ok;
  });
  // Waits for the answer and not for IsInited(), which stays false here because neither folder
  // holds a list.
  ASSERT_TRUE(PumpUntil([&] { return answered; }));
  EXPECT_FALSE(read);
  EXPECT_FALSE(checker().IsInited());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "ReadVersionRes error:"));
}

// The boot and the first-run screens read the local list through LocalVersionList: the checker reads it.
TEST_F(VersionCheckerTest, TheBootsListReadGoesThroughTheChecker) {
  package.Write("res/version.res", ListText("4", {}));
  bool read = false;
  LocalVersionList::Reread([&](bool ok) { read = ok; });
  // Init is not called in this test, so an initialised checker shows that Reread went through it.
  ASSERT_TRUE(PumpUntil([&] { return checker().IsInited(); }));
  EXPECT_TRUE(read);
  EXPECT_EQ(checker().GetCurVerionCode(), "4");
}

TEST_F(VersionCheckerTest, ANonWebResourceUrlIsRefusedAsEvent7) {
  Boot(ListText("1", {}));
  server->Http().SetReply("version/check", R"({"code":10000,"resversion":2,"resPath":"file:///etc/"})");
  checker().SendCheckVerion();
  ASSERT_TRUE(PumpUntilEvent(E::DownloadVersionResError));
  // The message names the refused address, so whoever handles the event can show or log the cause.
  EXPECT_NE(checker().msg.error.find("file:///etc/"), std::string::npos);
}

TEST_F(VersionCheckerTest, DisposeClearsTheMessageAndKeepsTheLocalList) {
  Boot(ListText("5", {}));
  // Handing the reply in directly needs no server and no frames: the ftp address is refused within
  // the call, which gives Dispose a message to clear.
  checker().CheckVersionBack(R"({"code":10000,"resversion":2,"resPath":"ftp://x"})");
  ASSERT_EQ(checker().msg.e, E::DownloadVersionResError);
  checker().Dispose();
  EXPECT_EQ(checker().msg.e, E::None);
  EXPECT_TRUE(checker().msg.error.empty());
  // Dispose ends the check, not the knowledge of the local version: it still answers 5 without
  // another Init.
  EXPECT_EQ(checker().GetCurVerionCode(), "5");
  EXPECT_TRUE(checker().IsInited());
}

TEST_F(VersionCheckerTest, VersionTextsNameTheApplicationStoreAndBuild) {
  world().App().Facts().version = "2.3.4";
  GameConst::StoreId = "7";
  VersionBuild::buildDate = "26010101";
  // Set directly, so no list has to be read. The name joins the application's version, the store
  // and this code with dots: 2.3.4, 7 and 35.
  checker().localVersionCode = "35";
  EXPECT_EQ(checker().GetFullVersionName(), "2.3.4.7.35");
  EXPECT_EQ(checker().GetFullVersionAndBuildForUI(), "Ver:2.3.4.7.35  Build:26010101");
  // The build date is static, so this test's value would otherwise carry over into later ones.
  VersionBuild::buildDate = "25050916";
}

// The scripts reach the checker's answers through their slots, by the registered names.
INSTANTIATE_TEST_SUITE_P(
    VersionCheckerSlots, HotfixHookTest,
    ::testing::Values(
        HookCase{"VersionChecker", "__Hotfix0_GetCurVerionCode", std::string("99"),
                 Returns<std::string>([] { return VersionChecker::Instance()->GetCurVerionCode(); })},
        HookCase{"VersionChecker", "__Hotfix0_GetDownloadProgress", 0.5f,
                 Returns<float>([] { return VersionChecker::Instance()->GetDownloadProgress(); })},
        HookCase{"VersionChecker", "__Hotfix0_get_IsInited", true,
                 Returns<bool>([] { return VersionChecker::Instance()->IsInited(); })}),
    HookCaseName);

}  // namespace
}  // namespace keel::test
