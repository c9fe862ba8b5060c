/*
 * Keeps typed preferences in memory and persists them in an SQLite database, one per data folder.
 * Open loads and checks the whole file, then shares a single store among callers that name the
 * same folder, found through a process-wide registry. Reads and edits work on the map in memory
 * under the store's mutex; edits also note the touched keys, or that everything was cleared.
 * Nothing reaches the disk until Save replays those notes in one transaction, and they are dropped
 * only once it has committed.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "base/Log.h"

namespace platform {
namespace {

constexpr const char* kFileName = "preferences.db";

// The kind column keeps a value's type apart from SQLite's storage class, which converts between them.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The weak references let Open find a live store without prolonging its life, whereas current is a
// strong one and keeps its store alive until SetCurrent replaces it.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<PreferenceStore>> stores;  // by canonical folder
  std::shared_ptr<PreferenceStore> current;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

struct Failure {
  std::string text;
  bool damaged;  // the file is not a sound database of ours, as opposed to SQLite being unable to reach it
};

// The low byte of an extended result code is its primary code, so variants count too:
// SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
  code &= 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Call this right after the failing call, since the next SQLite call on the connection may
// overwrite both the message and the code.
Failure FailureOf(sqlite3* db, std::string_view doing) {
  return {std::string(doing) + ": " + sqlite3_errmsg(db), IsDamage(sqlite3_extended_errcode(db))};
}

// The statement itself serves as the description, so an error text starts with the SQL that
// failed.
std::optional<Failure> Exec(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return std::nullopt;
  return FailureOf(db, sql);
}

std::optional<Statement> Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
  return Statement(raw);
}

// The text is fetched before its byte count, so that the count refers to the UTF-8 form. Using the
// count keeps embedded zero bytes; a NULL column gives an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

struct Loaded {
  DatabaseHandle db;
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
};

// Each failure return destroys the local handle and so closes the database. The damaged flag of
// the Failure decides whether Open may delete the file and start afresh.
std::variant<Loaded, Failure> Load(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands out a connection even when opening fails, and it must be closed, so the
  // handle takes ownership before the result is looked at.
  Loaded loaded{DatabaseHandle(raw), {}};
  sqlite3* db = loaded.db.get();
  if (opened != SQLITE_OK) {
    return Failure{std::string("open: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(opened)),
                   IsDamage(opened)};
  }
  // Set before the first statement, so that a lock held by another connection is waited for, up to
  // two seconds, instead of failing at once.
  sqlite3_busy_timeout(db, 2000);
  // WAL with a full sync on every commit: a committed Save is on disk before Save returns.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
    // SQLite reads the file lazily: one that is no database can pass the open call and be found
    // out only by the first statements.
    if (auto failure = Exec(db, sql)) return *failure;
  }

  std::optional<Statement> check = Prepare(db, "PRAGMA quick_check");
  if (!check) return FailureOf(db, "quick_check");
  int stepped = sqlite3_step(check->get());
  if (stepped != SQLITE_ROW) return FailureOf(db, "quick_check");
  // A sound database yields the single row "ok"; other text describes the problems found.
  std::string verdict = ColumnText(check->get(), 0);
  if (verdict != "ok") {
    // One line per damaged page: the first few tell enough.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return Failure{"quick_check: " + verdict.substr(0, 160), true};
  }
  // Finalizing the half-stepped check ends its read transaction before the table is created.
  check.reset();

  if (auto failure = Exec(db,
                          "CREATE TABLE IF NOT EXISTS preferences "
                          "(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
    return *failure;
  }
  std::optional<Statement> select = Prepare(db, "SELECT key, kind, value FROM preferences");
  // CREATE TABLE IF NOT EXISTS leaves an existing table with other columns alone, so the mismatch
  // shows up here. It is flagged as damage whatever the SQLite code says, which makes Open replace
  // the file.
  if (!select) return Failure{FailureOf(db, "reading").text, true};  // a table of that name but not ours
  while ((stepped = sqlite3_step(select->get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select->get();
    std::string key = ColumnText(row, 0);
    int kind = sqlite3_column_int(row, 1);
    int type = sqlite3_column_type(row, 2);
    // Both the recorded kind and the storage class have to match. An integer must also fit an int:
    // with 32 bits, 3000000000 drops through to the warning.
    if (kind == kInt && type == SQLITE_INTEGER) {
      sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        loaded.values.emplace(std::move(key), static_cast<int>(value));
        continue;
      }
    } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
      // SQLite stores a NaN as NULL.
      loaded.values.emplace(std::move(key), type == SQLITE_NULL
                                                ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(sqlite3_column_double(row, 2)));
      continue;
    } else if (kind == kString && type == SQLITE_TEXT) {
      loaded.values.emplace(std::move(key), ColumnText(row, 2));
      continue;
    }
    // The row is left out of memory but stays in the table until its key is set or deleted, or
    // everything is cleared, and then saved.
    base::Log::Warning("PreferenceStore", "skipping the entry \"" + key + "\" of " + file.string() +
                                              ", whose value does not match its type");
  }
  // The loop also ends on an error, and the values read so far are then discarded with the handle.
  if (stepped != SQLITE_DONE) return FailureOf(db, "reading");
  return loaded;
}

// The side files go too, because a journal left behind could be applied to the new database of the
// same name. Errors are ignored here; the Load that follows shows whether the file can be used.
void RemoveDatabaseFiles(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::remove(file.string() + suffix, ignored);
  }
}

}  // namespace

struct PreferenceStore::Database {
  DatabaseHandle handle;
  std::filesystem::path file;
};

base::Result<std::shared_ptr<PreferenceStore>> PreferenceStore::Open(const std::filesystem::path& folder) {
  using OpenResult = base::Result<std::shared_ptr<PreferenceStore>>;
  auto fail = [](std::string text) {
    base::Log::Error("PreferenceStore", text);
    return OpenResult::Fail(std::move(text));
  };

  std::error_code error;
  // The folder has to exist first, as canonical fails on a missing path.
  std::filesystem::create_directories(folder, error);
  std::filesystem::path canonical =
      error ? std::filesystem::path() : std::filesystem::canonical(folder, error);
  if (error || !std::filesystem::is_directory(canonical)) {
    return fail("cannot use the data folder " + folder.string() + ": " +
                (error ? error.message() : std::string("not a folder")));
  }

  Registry& registry = TheRegistry();
  // Held until the new store is registered, so two threads opening the same folder cannot both
  // load it; opening other folders waits as well.
  std::lock_guard lock(registry.mutex);
  std::erase_if(registry.stores, [](const auto& entry) { return entry.second.expired(); });
  // The canonical path makes different spellings and symbolic links of a folder share one entry.
  // If loading fails, the entry stays empty, counts as expired and is erased by the next Open.
  std::weak_ptr<PreferenceStore>& slot = registry.stores[canonical.string()];
  if (std::shared_ptr<PreferenceStore> live = slot.lock()) return live;

  const std::filesystem::path file = canonical / kFileName;
  std::variant<Loaded, Failure> loaded = Load(file);
  if (auto* failure = std::get_if<Failure>(&loaded); failure && failure->damaged) {
    base::Log::Error("PreferenceStore", "the database " + file.string() + " is damaged (" + failure->text +
                                            "); it is replaced by an empty one");
    RemoveDatabaseFiles(file);  // Load closed the file when it failed
    // There is one retry only; if the fresh file fails as well, the error goes to the caller.
    loaded = Load(file);
  }
  if (auto* failure = std::get_if<Failure>(&loaded)) {
    return fail("cannot open the database " + file.string() + ": " + failure->text);
  }

  Loaded& ready = std::get<Loaded>(loaded);
  auto database = std::make_unique<Database>(Database{std::move(ready.db), file});
  std::shared_ptr<PreferenceStore> store(
      new PreferenceStore(std::move(canonical), std::move(database), std::move(ready.values)));
  slot = store;
  return store;
}

std::shared_ptr<PreferenceStore> PreferenceStore::Current() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.current;
}

void PreferenceStore::SetCurrent(std::shared_ptr<PreferenceStore> store) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.current = std::move(store);
}

PreferenceStore::PreferenceStore(std::filesystem::path folder, std::unique_ptr<Database> database,
                                 std::map<std::string, Value, std::less<>> values)
    : folder_(std::move(folder)), database_(std::move(database)), values_(std::move(values)) {}

// Defaulted here, where Database is a complete type, as the unique_ptr needs to delete it. Save is
// not called, so unsaved edits are lost.
PreferenceStore::~PreferenceStore() = default;

// The caller must hold mutex_ for as long as it uses the pointer, which leads into values_. A
// value of another type gives null, as a missing key does: after SetInt("volume", 3),
// GetFloat("volume", 0.5f) returns 0.5.
template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

// Returns a copy, since a reference into values_ could change once the lock is released.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

// The setters all come through here, so a value and its mark in changed_ are updated under one
// lock. Setting a key with another type replaces the old value.
void PreferenceStore::Put(std::string_view key, Value value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::move(value));
  changed_.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
  // Marked even when the key is not in memory, so that Save also deletes a row that Load skipped.
  changed_.emplace(key);
}

void PreferenceStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  // Earlier marks are moot once the whole table is to be emptied. Edits made after this are marked
  // anew and written after the delete: DeleteAll followed by SetInt("a", 1) saves a table holding
  // just a.
  changed_.clear();
  cleared_ = true;
}

// The mutex is held during the disk work, so readers and writers of this store wait for it.
bool PreferenceStore::Save() {
  std::lock_guard lock(mutex_);
  if (!cleared_ && changed_.empty()) return true;
  sqlite3* db = database_->handle.get();
  // Takes a Failure that is already built, because ROLLBACK would overwrite SQLite's message.
  // changed_ and cleared_ stay as they are, so the next Save tries the same edits again.
  auto failed = [&](const Failure& failure) {
    base::Log::Error("PreferenceStore", "saving to " + database_->file.string() + " failed: " + failure.text);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };

  // IMMEDIATE takes the write lock up front, so a competing writer is met here and not halfway
  // through the edits.
  if (auto failure = Exec(db, "BEGIN IMMEDIATE")) return failed(*failure);
  if (cleared_) {
    if (auto failure = Exec(db, "DELETE FROM preferences")) return failed(*failure);
  }
  std::optional<Statement> write =
      Prepare(db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
  std::optional<Statement> erase = Prepare(db, "DELETE FROM preferences WHERE key = ?1");
  if (!write || !erase) return failed(FailureOf(db, "preparing"));
  for (const std::string& key : changed_) {
    // What to write is decided by the present state, not by the history of edits: a marked key
    // missing from values_ has been deleted.
    auto found = values_.find(key);
    sqlite3_stmt* statement = found == values_.end() ? erase->get() : write->get();
    // A statement that has run must be reset before new values can be bound. Old bindings survive
    // the reset, but each parameter in use is bound again below.
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (found != values_.end()) {
      std::visit(
          [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
              sqlite3_bind_int(statement, 2, kInt);
              sqlite3_bind_int(statement, 3, value);
            } else if constexpr (std::is_same_v<T, float>) {
              sqlite3_bind_int(statement, 2, kFloat);
              // Widening a float to double is exact, so Load gets the same float back when it
              // narrows the value.
              sqlite3_bind_double(statement, 3, value);
            } else {
              sqlite3_bind_int(statement, 2, kString);
              sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            }
          },
          found->second);
    }
    if (sqlite3_step(statement) != SQLITE_DONE) return failed(FailureOf(db, "writing \"" + key + "\""));
  }
  write.reset();
  erase.reset();
  if (auto failure = Exec(db, "COMMIT")) return failed(*failure);
  // Only after the commit may the marks go; cleared any earlier, a failed Save would lose track of
  // them.
  changed_.clear();
  cleared_ = false;
  return true;
}

}  // namespace platform
