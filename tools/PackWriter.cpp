/*
 * Turns a folder tree into the bytes of one pack. CollectModules walks the tree into sorted
 * records; BuildPackFolder then compresses each record if the pack is enciphered and serializes
 * the whole. One unreadable module fails the build, and nothing is written to disk here: the
 * caller gets the bytes.
 */
#include "PackWriter.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "ToolSupport.h"
#include "client/files/ZipHelper.h"
#include "client/lua/ScriptPack.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using base::Bytes;
using base::Result;

Result<std::vector<ScriptPack::Record>> CollectModules(const fs::path& folder) {
  using Records = std::vector<ScriptPack::Record>;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return Result<Records>::Fail(folder.string() + " is not a folder");
  Records records;
  fs::recursive_directory_iterator entry(folder, error);
  // A failed open or step ends the loop and leaves its reason in error, so the check after the
  // loop keeps a half-listed folder from passing as complete.
  for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    if (!entry->is_regular_file() || entry->path().extension() != kModuleExtension) continue;
    Result<Bytes> bytes = ReadFile(entry->path().string());
    if (!bytes) return Result<Records>::Fail(bytes.Error());
    std::string name = entry->path().lexically_relative(folder).generic_string();
    // "ui/main.lua" has 11 characters; dropping the 4 of the extension leaves "ui/main".
    name.resize(name.size() - kModuleExtension.size());
    records.push_back({std::move(name), std::move(bytes).Value()});
  }
  if (error) return Result<Records>::Fail("cannot list " + folder.string() + ": " + error.message());
  // Directory iteration has no specified order, so sorting is what makes the output repeatable.
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return records;
}

}  // namespace

Result<Bytes> BuildPackFolder(const fs::path& folder, const std::string& flag) {
  Result<std::vector<ScriptPack::Record>> records = CollectModules(folder);
  if (!records) return Result<Bytes>::Fail(records.Error());
  if (records->empty())
    return Result<Bytes>::Fail(folder.string() + " holds no *.lua file, so the pack would be empty");
  ScriptPack pack{flag, std::move(records).Value()};
  if (pack.Enciphered()) {
    for (ScriptPack::Record& record : pack.records) record.bytes = ZipHelper::Compress(record.bytes);
  }
  return pack.Write();
}

}  // namespace tools
