// The player-preference store: typed values (int, float, string) under string keys, kept in memory and
// written through to an SQLite database in a data folder on Save(). Safe to call from any thread.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "base/Bytes.h"
#include "base/Result.h"

namespace platform {

class PreferenceStore {
 public:
  // Opens the store of a data folder, making the folder when it is missing. A folder has one store per
  // process: opening it again while its store lives returns that store. A database file that SQLite finds
  // damaged is logged and replaced by an empty one; other failures (no folder, no access) fail the open.
  static base::Result<std::shared_ptr<PreferenceStore>> Open(const std::filesystem::path& folder);

  // The store the host made current, read by the client's static helpers; null until the host sets one.
  static std::shared_ptr<PreferenceStore> Current();
  static void SetCurrent(std::shared_ptr<PreferenceStore> store);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Each read returns the default when the key is missing or holds a value of another type: an int is
  // never read as a float, nor a number as a string.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;

  // Changes are seen by reads at once and reach the database on Save. Setting a key replaces its value
  // whatever type it had. Changes not saved when the store is destroyed are lost.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the changes since the last Save in one transaction; once it returned true they survive a killed
  // process. On failure it logs, keeps the changes for the next Save and returns false.
  bool Save();

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  struct Database;
  using Value = std::variant<int, float, std::string>;

  PreferenceStore(std::filesystem::path folder, std::unique_ptr<Database> database,
                  std::map<std::string, Value, std::less<>> values);
  void Put(std::string_view key, Value value);
  template <class T>
  const T* Find(std::string_view key) const;

  const std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::unique_ptr<Database> database_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;  // keys set or deleted since the last Save
  bool cleared_ = false;                        // DeleteAll since the last Save
};

}  // namespace platform
