/*
 * Drives the steps that turn a server's version list into downloads: merging it with the local
 * list and the journal, splitting the needed files into groups, and giving each file its local
 * paths and its URL. The checks on version codes and web URLs are tested beside them. Entries are
 * built by hand and shared by pointer, so a test reads the plan's results from the same records it
 * passed in.
 */
#include "client/update/UpdatePlan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "base/Format.h"

#include "support/EngineFixture.h"

namespace {

using keel::test::EngineTest;

// The size defaults to 1 and the done flag to false, so a test names just the fields it is about.
std::shared_ptr<UpdateFileInfo> Entry(const std::string& key, const std::string& md5, bool done = false,
                                      std::uint64_t size = 1) {
  auto entry = std::make_shared<UpdateFileInfo>();
  entry->key = key;
  entry->md5 = md5;
  entry->downloadDone = done;
  entry->size = size;
  return entry;
}

std::vector<std::string> Keys(const UpdatePlan::FileList& files) {
  std::vector<std::string> keys;
  for (const auto& file : files) keys.push_back(file->key);
  return keys;
}

TEST(UpdatePlan, MergesTheServerListWithTheLocalListAndTheJournal) {
  struct Row {
    std::string name;
    std::optional<std::string> local;  // md5 in the local list
    bool localDone;
    std::optional<std::string> journal;  // md5 in the journal
    bool needed;
    bool done;  // the server entry's downloadDone afterwards
  };
  // The server entry has md5 a in each row; b stands for any other content.
  const std::string a = std::string(32, 'a');
  const std::string b = std::string(32, 'b');
  const std::vector<Row> rows = {
      {"new on the server", std::nullopt, false, std::nullopt, true, false},
      {"unchanged and downloaded", a, true, std::nullopt, false, true},
      {"unchanged and packaged", a, false, std::nullopt, false, false},
      {"changed", b, true, std::nullopt, true, false},
      {"new and journaled", std::nullopt, false, a, false, true},
      {"changed and journaled", b, false, a, false, true},
      {"unchanged but journaled with another md5", a, true, b, true, false},
      {"new and journaled with another md5", std::nullopt, false, b, true, false},
  };
  VersionFileMap server, local, journal;
  auto header = Entry("version", "");
  // The header is an entry of the map like the files. No other list has its key, so without this
  // mark it would count as a new file and be planned for download.
  header->isVersionInfo = true;
  server.Set(header);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string key = base::Format("res/k{0}", i);
    server.Set(Entry(key, a));
    if (rows[i].local) local.Set(Entry(key, *rows[i].local, rows[i].localDone));
    if (rows[i].journal) journal.Set(Entry(key, *rows[i].journal, true));
  }
  // Where the journal has a key, its md5 decides, even against a matching local entry: local a
  // with journal b is still needed. An equal md5 hands its done flag to the server entry, so an
  // unchanged packaged file is not needed and yet stays at false.
  const UpdatePlan::FileList needed = UpdatePlan::Merge(server, local, &journal);
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const std::string key = base::Format("res/k{0}", i);
    if (rows[i].needed) expected.push_back(key);
    EXPECT_EQ(server.Find(key)->downloadDone, rows[i].done);
  }
  EXPECT_EQ(Keys(needed), expected) << "in server-list order, without the header";
  EXPECT_EQ(needed.front(), server.Find(expected.front())) << "the needed list shares the server's records";

  // A null journal is accepted. Keys that are only in the local list, such as res/k1, must not
  // turn up in the result.
  VersionFileMap fresh;
  fresh.Set(Entry("res/new", a));
  EXPECT_EQ(Keys(UpdatePlan::Merge(fresh, local, nullptr)), (std::vector<std::string>{"res/new"}));
}

TEST(UpdatePlan, SplitsTheFilesIntoGroupsByIndexModuloTheCount) {
  struct Row {
    std::size_t files;
    int groupCount;
    std::vector<std::vector<std::string>> groups;
  };
  // File i goes to group i % count, so of 7 files in 3 groups the first takes 0, 3 and 6. Groups
  // that would stay empty are left out, and a count of 0 puts everything into one group instead of
  // dividing by zero.
  const std::vector<Row> rows = {
      {7, 3, {{"f0", "f3", "f6"}, {"f1", "f4"}, {"f2", "f5"}}},
      {1, 3, {{"f0"}}},
      {2, 3, {{"f0"}, {"f1"}}},
      {3, 0, {{"f0", "f1", "f2"}}},
      {0, 3, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(base::Format("{0} files, {1} groups", row.files, row.groupCount));
    UpdatePlan::FileList files;
    for (std::size_t i = 0; i < row.files; ++i) files.push_back(Entry(base::Format("f{0}", i), ""));
    std::vector<std::vector<std::string>> groups;
    for (const auto& group : UpdatePlan::BuildGroups(files, row.groupCount)) {
      groups.push_back(Keys(group->NeedUpdateFileList()));
    }
    EXPECT_EQ(groups, row.groups);
  }
}

TEST_F(EngineTest, UpdatePlanLocatesEachFileInTheDataFolderAndOnTheServer) {
  const UpdatePlan::FileList files = {Entry("res/ui/a", "", false, 3), Entry("res/b", "", false, 4)};
  // The result is the sum of the sizes, 3 + 4. The folder's closing slash is not doubled in the
  // local path, while the server address is kept as given, with its double slash; res appears
  // twice because the key begins with it too.
  const auto total = UpdatePlan::Locate(files, "/data/", "http://cdn//res", "35");
  ASSERT_TRUE(total.Ok());
  EXPECT_EQ(*total, 7u);
  EXPECT_EQ(files[0]->downloadLocalPath, "/data/res/ui/a.res");
  EXPECT_EQ(files[0]->downloadLocalPathTemp, "/data/res/ui/a.res.35.download");
  EXPECT_EQ(files[0]->downloadServerUrl, "http://cdn//res/res/ui/a.res");

  // A relative folder stays relative and an empty one gains no leading slash; "." parts and
  // repeated slashes collapse. The same entry is located again for each folder, so the earlier
  // path must be overwritten.
  const std::pair<std::string, std::string> folders[] = {{"data", "data/res/b.res"},
                                                         {"/", "/res/b.res"},
                                                         {"", "res/b.res"},
                                                         {"/a/./data//", "/a/data/res/b.res"}};
  for (const auto& [folder, path] : folders) {
    ASSERT_TRUE(UpdatePlan::Locate({files[1]}, folder, "http://cdn", "35").Ok()) << folder;
    EXPECT_EQ(files[1]->downloadLocalPath, path) << folder;
  }
  // A key becomes part of a path that is written to, so the call fails for one that climbs up, is
  // absolute, has an empty or "." part or a backslash, or is empty.
  for (const std::string key : {"../x", "res/../../x", "/etc/x", "res//x", "res/./x", "res\\x", ""}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(UpdatePlan::Locate({Entry(key, "")}, "/data", "http://cdn", "35").Ok());
  }
}

TEST(UpdatePlan, TellsSafeVersionCodesAndWebUrls) {
  // The code ends up in file names such as a.res.35.download, so it may hold only digits after at
  // most one minus sign.
  for (const std::string code : {"0", "35", "-1", "0012"})
    EXPECT_TRUE(UpdatePlan::IsSafeVersionCode(code)) << code;
  for (const std::string code : {"", "-", "3.5", "../1", "1 ", "--1", "1-"}) {
    EXPECT_FALSE(UpdatePlan::IsSafeVersionCode(code)) << code;
  }
  for (const std::string url : {"http://cdn/res", "HTTPS://cdn", "http://127.0.0.1:8080//"}) {
    EXPECT_TRUE(UpdatePlan::IsWebUrl(url)) << url;
  }
  for (const std::string url : {"", "file:///etc", "ftp://cdn", "http://", "cdn/res", "javascript:x"}) {
    EXPECT_FALSE(UpdatePlan::IsWebUrl(url)) << url;
  }
}

}  // namespace
