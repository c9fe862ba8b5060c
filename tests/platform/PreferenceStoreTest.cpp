/*
 * Exercises a store of typed preferences kept in an SQLite file, one per folder, mostly by
 * changing it, closing it and opening the folder again. Changes live in memory until a save writes
 * them, so the tests compare what is readable before and after a reopen. A second SQLite
 * connection plays the outside program that damages the file, plants odd rows or makes a save
 * fail. Since an open folder hands out its existing store, a test must release its pointers before
 * a reopen really reads the database. The fixture collects log messages, which several tests check
 * along with the values.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <variant>

#include "TempDir.h"
#include "base/Log.h"

namespace {

using namespace std::string_literals;
using platform::PreferenceStore;
using Value = std::variant<int, float, std::string>;
using Entries = std::vector<std::pair<std::string, Value>>;

// get_if gives null for the alternatives the variant does not hold, so exactly one setter runs,
// the one for the stored type.
void Set(PreferenceStore& store, const std::string& key, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// The key reads back as exactly that value (bit for bit for floats), and the getters of the other two
// types give their defaults.
void ExpectHolds(const PreferenceStore& store, const std::string& key, const Value& value) {
  SCOPED_TRACE("key \"" + key + "\"");
  // None of the defaults occurs as a value in the tables of this test program, so a getter that
  // converted from another type could not pass by coincidence.
  const int intDefault = 271828;
  const float floatDefault = -1.5e30f;
  const std::string stringDefault = "<default>";
  EXPECT_TRUE(store.HasKey(key));
  const int* i = std::get_if<int>(&value);
  EXPECT_EQ(store.GetInt(key, intDefault), i ? *i : intDefault);
  const float* f = std::get_if<float>(&value);
  float read = store.GetFloat(key, floatDefault);
  // NaN is unequal even to itself, and only its being NaN is required here, not its exact bits.
  if (f && std::isnan(*f)) {
    EXPECT_TRUE(std::isnan(read));
  } else {
    // Comparing bits tells -0.0f from 0.0f, which == treats as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(f ? *f : floatDefault))
        << read;
  }
  const std::string* s = std::get_if<std::string>(&value);
  // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing both strings, one of
  // which can be 100 KiB long.
  EXPECT_TRUE(store.GetString(key, stringDefault) == (s ? *s : stringDefault));
}

// Runs SQL on the store's database file through a connection of its own, as another program would.
void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  // The handle closes the connection on every way out from here, including the early return of the
  // ASSERT below.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  ASSERT_EQ(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db.get());
}

// Gives -1 if the file cannot be opened or the query fails, so a result of 0 really means a table
// without rows.
int RowCount(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  if (sqlite3_open(file.c_str(), &raw) != SQLITE_OK) return -1;
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  int count = -1;
  sqlite3_exec(
      db.get(), "SELECT count(*) FROM preferences",
      [](void* out, int, char** values, char**) {
        *static_cast<int*>(out) = std::atoi(values[0]);
        // A nonzero return would make sqlite3_exec stop and report an abort.
        return 0;
      },
      &count, nullptr);
  return count;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { base::Log::AddSink(log); }
  // The current store is global, so it is cleared here; otherwise it would stay alive into the
  // next test, and one test expects to start with none.
  void TearDown() override {
    base::Log::RemoveSink(log);
    PreferenceStore::SetCurrent(nullptr);
  }

  // Returns null after recording the failure, so callers must check the pointer with an ASSERT
  // before using it.
  std::shared_ptr<PreferenceStore> Open(const std::filesystem::path& folder) {
    auto opened = PreferenceStore::Open(folder);
    EXPECT_TRUE(opened.Ok()) << opened.Error();
    return opened.Ok() ? *opened : nullptr;
  }

  // Saves the entries into a fresh store of the folder and closes it.
  void Seed(const std::filesystem::path& folder, const Entries& entries) {
    // The only pointer to the store is local, so returning closes it, and the next Open of the
    // folder reads the file instead of sharing this object.
    std::shared_ptr<PreferenceStore> store = Open(folder);
    ASSERT_TRUE(store);
    for (const auto& [key, value] : entries) Set(*store, key, value);
    ASSERT_TRUE(store->Save());
  }

  keel::test::TempDir temp;
  std::shared_ptr<base::CaptureLogSink> log = std::make_shared<base::CaptureLogSink>();
};

TEST_F(PreferenceStoreTest, TypedValuesSurviveReopeningAndOtherTypesReadAsTheDefault) {
  // The s suffix keeps the whole of "a\0b", three characters, where a plain literal would end at
  // the NUL. "42" must stay a string and not be readable as an int, and the empty string is tried
  // as a key as well as a value.
  const Entries entries = {
      {"int zero", 0},
      {"int max", std::numeric_limits<int>::max()},
      {"int min", std::numeric_limits<int>::min()},
      {"float", 0.1f},
      {"float whole", 3.0f},
      {"float negative zero", -0.0f},
      {"float smallest", std::numeric_limits<float>::denorm_min()},
      {"float infinite", -std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", ""s},
      {"string with nul", "a\0b"s},
      {"string digits", "42"s},
      {"string utf-8", "Русский 中文"s},
      {"string long", std::string(100 * 1024, 'x')},
      {"", 7},
      {"ключ", "value"s},
  };
  std::shared_ptr<PreferenceStore> store = Open(temp.Path() / "data");
  ASSERT_TRUE(store);
  for (const auto& [key, value] : entries) Set(*store, key, value);
  // This first pass runs before any save, so it checks the values still held in memory.
  for (const auto& [key, value] : entries) ExpectHolds(*store, key, value);
  ASSERT_TRUE(store->Save());
  // Without this release the next Open would return the same store, and the checks would never
  // touch the database.
  store.reset();

  store = Open(temp.Path() / "data");
  ASSERT_TRUE(store);
  for (const auto& [key, value] : entries) ExpectHolds(*store, key, value);
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing", -3), -3);
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, ChangesReachTheDatabaseOnlyThroughSave) {
  const Entries seeded = {{"a", 1}, {"b", "x"s}, {"c", 2.5f}};
  // The present and absent keys describe the folder after reopening, not the store right after the
  // change.
  struct Case {
    std::string name;
    std::function<void(PreferenceStore&)> change;
    bool save;
    Entries present;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"delete one", [](PreferenceStore& s) { s.DeleteKey("a"); }, true, {{"b", "x"s}, {"c", 2.5f}}, {"a"}},
      {"delete all", [](PreferenceStore& s) { s.DeleteAll(); }, true, {}, {"a", "b", "c"}},
      {"delete all, then set",
       [](PreferenceStore& s) {
         // The set has to outlive the earlier delete: "c" held the float 2.5 and must come back as
         // the int 9, with "a" and "b" gone.
         s.DeleteAll();
         s.SetInt("c", 9);
       },
       true,
       {{"c", 9}},
       {"a", "b"}},
      {"set over another type",
       [](PreferenceStore& s) { s.SetString("a", "text"); },
       true,
       {{"a", "text"s}, {"b", "x"s}, {"c", 2.5f}},
       {}},
      {"delete, then set again",
       [](PreferenceStore& s) {
         s.DeleteKey("b");
         s.SetInt("b", 3);
       },
       true,
       {{"a", 1}, {"b", 3}, {"c", 2.5f}},
       {}},
      {"delete a missing key",
       [](PreferenceStore& s) { s.DeleteKey("zzz"); },
       true,
       {{"a", 1}, {"b", "x"s}, {"c", 2.5f}},
       {"zzz"}},
      {"changes after an earlier save",
       [](PreferenceStore& s) {
         // The first save writes a = 2, so the second one must remove rows that are already in the
         // file and leave only "d".
         s.SetInt("a", 2);
         s.Save();
         s.DeleteKey("a");
         s.DeleteAll();
         s.SetFloat("d", 1.0f);
       },
       true,
       {{"d", 1.0f}},
       {"a", "b", "c"}},
      {"unsaved changes",
       [](PreferenceStore& s) {
         // One overwrite, one deletion and one new key are all dropped, so the reopened store
         // shows the seeded entries again.
         s.SetInt("a", 5);
         s.DeleteKey("b");
         s.SetInt("new", 1);
       },
       false,
       seeded,
       {"new"}},
      {"unsaved delete all", [](PreferenceStore& s) { s.DeleteAll(); }, false, seeded, {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    std::filesystem::path folder = temp.Path() / std::to_string(i);
    Seed(folder, seeded);
    std::shared_ptr<PreferenceStore> store = Open(folder);
    ASSERT_TRUE(store);
    c.change(*store);
    // In the unsaved cases the store is simply released below, which shows that closing it does
    // not write pending changes.
    if (c.save) {
      ASSERT_TRUE(store->Save());
    }
    store.reset();

    store = Open(folder);
    ASSERT_TRUE(store);
    for (const auto& [key, value] : c.present) ExpectHolds(*store, key, value);
    for (const std::string& key : c.absent) EXPECT_FALSE(store->HasKey(key)) << key;
  }
}

TEST_F(PreferenceStoreTest, ASavedValueSurvivesAKilledProcess) {
  struct Case {
    std::string name;
    bool save;
    bool killed;  // SIGKILL while it waits; otherwise it leaves by _exit without closing anything
    bool survives;
  };
  const std::vector<Case> cases = {
      {"saved, then _exit", true, false, true},
      {"saved, then SIGKILL", true, true, true},
      {"not saved, then SIGKILL", false, true, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    std::filesystem::path folder = temp.Path() / std::to_string(i);
    // The child sends one byte through this pipe once its work is done. Without that signal the
    // kill could arrive before the save and the outcome would depend on timing.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only by _exit or by the signal, so no destructor gets to close the store or
    // flush anything. Codes 2, 3 and 4 tell a failed open, save and write apart in the status the
    // parent prints.
    if (child == 0) {
      auto opened = PreferenceStore::Open(folder);
      if (!opened) ::_exit(2);
      (*opened)->SetInt("volume", 7);
      (*opened)->SetString("language", "en");
      if (c.save && !(*opened)->Save()) ::_exit(3);
      if (!c.killed) ::_exit(0);
      char byte = 'r';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
      while (true) ::pause();
    }
    ::close(ready[1]);
    // The parent has closed its own write end by now, so if the child dies early this read returns
    // 0 and fails the check instead of blocking forever.
    if (c.killed) {
      char byte = 0;
      EXPECT_EQ(::read(ready[0], &byte, 1), 1);
      ::kill(child, SIGKILL);
    }
    ::close(ready[0]);
    int status = 0;
    // Waiting also ensures that the child is gone before the parent opens the same folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.killed) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    std::shared_ptr<PreferenceStore> store = Open(folder);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->HasKey("volume"), c.survives);
    EXPECT_EQ(store->GetInt("volume", -1), c.survives ? 7 : -1);
    EXPECT_EQ(store->GetString("language"), c.survives ? "en" : "");
  }
}

TEST_F(PreferenceStoreTest, ADamagedDatabaseIsLoggedAndReplacedByAnEmptyOne) {
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path& file)> damage;
  };
  const std::vector<Case> cases = {
      {"not a database",
       [&](const std::filesystem::path& file) {
         // The file is removed and written anew through the temporary folder, whose Write is given
         // a path relative to its root.
         std::filesystem::remove(file);
         temp.Write(std::filesystem::relative(file, temp.Path()).string(), std::string(8192, 'z'));
       }},
      {"cut in half",
       [](const std::filesystem::path& file) {
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
       }},
      {"pages overwritten",
       [](const std::filesystem::path& file) {
         // Opening for both input and output keeps the existing content; output alone would
         // truncate the file. The write covers bytes 4096 to 12287 and leaves the SQLite header at
         // the start intact, so the damage is not visible from the header alone.
         std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
         out.seekp(4096);
         const std::string garbage(8192, '\xa5');
         out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
       }},
      {"a table of another shape",
       [](const std::filesystem::path& file) {
         // The file remains a valid database here; only the columns differ from what the store
         // expects.
         RunSql(file, "DROP TABLE preferences; CREATE TABLE preferences (name TEXT);");
       }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    std::filesystem::path folder = temp.Path() / std::to_string(i);
    Entries many;
    // 64 values of 1000 bytes make the file larger than 64000 bytes, so both the cut and the
    // overwritten range fall inside stored data.
    for (int n = 0; n < 64; ++n)
      many.emplace_back("key " + std::to_string(n), std::string(1000, 'a' + n % 26));
    Seed(folder, many);
    c.damage(folder / "preferences.db");
    // Messages of the previous case must go, or its "damaged" line would satisfy the check below.
    log->Clear();

    std::shared_ptr<PreferenceStore> store = Open(folder);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log->Contains(base::LogLevel::Error, "damaged")) << c.name;
    EXPECT_FALSE(store->HasKey("key 0"));
    // The replacement has to be a working store, not just an empty one, so a value is saved to it
    // and read back after a reopen.
    store->SetInt("after", 5);
    ASSERT_TRUE(store->Save());
    store.reset();
    store = Open(folder);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("after"), 5);
  }
}

TEST_F(PreferenceStoreTest, EntriesWhoseValueDoesNotMatchTheirTypeAreSkipped) {
  std::filesystem::path folder = temp.Path() / "data";
  Seed(folder, {{"sound", 1}});
  // The second column is the type of the entry. Each row breaks the match differently: text under
  // an int, 4294967296, which is 2^32 and too large for a 32-bit int, a blob under a string, and a
  // type number the store does not know.
  RunSql(folder / "preferences.db",
         "INSERT INTO preferences VALUES ('text as int', 0, 'x'), ('huge int', 0, 4294967296), "
         "('blob as string', 2, x'00'), ('unknown kind', 7, 1);");
  std::shared_ptr<PreferenceStore> store = Open(folder);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("sound"), 1);
  // Each skipped row needs a warning of its own that names the key, while the good entry "sound"
  // still loads beside them.
  for (const char* key : {"text as int", "huge int", "blob as string", "unknown kind"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_TRUE(log->Contains(base::LogLevel::Warning, key)) << key;
  }
}

TEST_F(PreferenceStoreTest, AFailedSaveWritesNothingAndKeepsTheChangesForTheNextSave) {
  std::filesystem::path folder = temp.Path() / "data";
  std::shared_ptr<PreferenceStore> store = Open(folder);
  ASSERT_TRUE(store);
  // The trigger aborts only the insert of "poison", so "good" on its own would be accepted and the
  // save fails partway through its work.
  RunSql(folder / "preferences.db",
         "CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'poison' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  store->SetInt("good", 1);
  store->SetInt("poison", 2);
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(log->Contains(base::LogLevel::Error, "refused"));
  // Zero rows shows that "good" was rolled back together with the refused entry.
  EXPECT_EQ(RowCount(folder / "preferences.db"), 0);

  RunSql(folder / "preferences.db", "DROP TRIGGER refuse;");
  // Nothing is set again before this call, so both values can only come from the changes kept
  // after the failed save.
  EXPECT_TRUE(store->Save());
  store.reset();
  store = Open(folder);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("good"), 1);
  EXPECT_EQ(store->GetInt("poison"), 2);
}

TEST_F(PreferenceStoreTest, AFolderHasOneStoreAndTheHostSetsTheCurrentOne) {
  std::shared_ptr<PreferenceStore> first = Open(temp.Path() / "data");
  ASSERT_TRUE(first);
  // Different spellings of one folder must lead to the same object, so the lookup cannot rest on
  // the path text as given.
  EXPECT_EQ(Open(temp.Path() / "data" / "."), first);
  EXPECT_EQ(Open(temp.Path() / "other/../data"), first);
  std::shared_ptr<PreferenceStore> other = Open(temp.Path() / "other");
  EXPECT_NE(other, first);
  EXPECT_EQ(first->Folder(), std::filesystem::canonical(temp.Path() / "data"));

  // Opening stores does not make one current; that takes an explicit SetCurrent.
  EXPECT_EQ(PreferenceStore::Current(), nullptr);
  PreferenceStore::SetCurrent(first);
  // This change is never saved, so reading 1 at the end proves that the same object was returned
  // and not one reloaded from the file.
  first->SetInt("x", 1);
  first.reset();
  // The current store keeps the folder's one store alive, unsaved change included.
  EXPECT_EQ(Open(temp.Path() / "data"), PreferenceStore::Current());
  EXPECT_EQ(PreferenceStore::Current()->GetInt("x"), 1);
}

TEST_F(PreferenceStoreTest, OpeningWhereNoFolderCanBeFails) {
  std::filesystem::path file = temp.Write("plain.txt", "not a folder");
  // The first path is itself a plain file, and the second would need a folder beneath that file,
  // so neither can be created. Both the returned error and the log must name the path.
  for (const std::filesystem::path& folder : {file, file / "below"}) {
    SCOPED_TRACE(folder.string());
    log->Clear();
    auto opened = PreferenceStore::Open(folder);
    EXPECT_FALSE(opened.Ok());
    EXPECT_NE(opened.Error().find(folder.string()), std::string::npos) << opened.Error();
    EXPECT_TRUE(log->Contains(base::LogLevel::Error, folder.string()));
  }
}

}  // namespace
