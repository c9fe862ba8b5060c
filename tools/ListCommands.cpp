// keel-tool list: builds the version list of an update folder and shows what a client would download.
//
//   build DIR --version N [--out FILE]  every file below DIR, each named key + ".res" (keys lower case),
//                                       as "key;key;size;md5" lines behind "version;N;total": sizes in
//                                       kilobytes rounded up (never 0 for a file that has bytes), md5 in
//                                       lower-case hex; written to FILE (skipped when it lies below DIR)
//                                       or printed
//   diff OLD NEW                        the files of list NEW that a client holding list OLD downloads,
//                                       "key<TAB>size" each in NEW's order, then "total<TAB>files<TAB>KB"
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "CommandGroups.h"
#include "ListWriter.h"
#include "ToolSupport.h"
#include "base/Format.h"
#include "client/files/FileUtils.h"
#include "client/update/UpdatePlan.h"
#include "client/update/VersionListText.h"
#include "platform/crypto/Md5.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using base::Result;

bool IsVersionCode(const std::string& code) {
  return !code.empty() &&
         std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The key of a file below the folder: its relative path without ".res". The client fetches key + ".res"
// and keys are lower case, so any other name could never be downloaded and is refused.
Result<std::string> KeyOf(const fs::path& file, const fs::path& folder) {
  const std::string relative = file.lexically_relative(folder).generic_string();
  if (!relative.ends_with(".res"))
    return Result<std::string>::Fail(relative + ": not a \".res\" file, which the client could not fetch");
  if (std::any_of(relative.begin(), relative.end(), [](unsigned char c) { return std::isupper(c); }))
    return Result<std::string>::Fail(relative + ": keys are lower case; rename the file");
  std::string key = relative.substr(0, relative.size() - 4);
  if (!VersionListText::IsSafeKey(key))
    return Result<std::string>::Fail(relative + ": the client refuses the key " + key);
  return key;
}

Result<VersionFileMap> BuildList(const fs::path& folder, const std::string& version, const fs::path& skip) {
  std::map<std::string, UpdateFileInfo> files;  // by key, so the list is the same on every machine
  std::error_code error;
  fs::recursive_directory_iterator it(folder, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || fs::weakly_canonical(it->path()) == skip) continue;
    auto key = KeyOf(it->path(), folder);
    if (!key) return Result<VersionFileMap>::Fail(key.Error());
    auto md5 = platform::Md5::HexOfFile(it->path());
    if (!md5) return Result<VersionFileMap>::Fail(md5.Error());
    UpdateFileInfo entry;
    entry.key = *key;
    entry.abId = *key;
    entry.size = SizeInKilobytes(it->file_size());
    entry.md5 = *md5;
    files[entry.key] = std::move(entry);
  }
  if (error) return Result<VersionFileMap>::Fail("cannot list " + folder.string() + ": " + error.message());

  std::vector<UpdateFileInfo> entries;
  for (auto& [key, entry] : files) entries.push_back(std::move(entry));
  return VersionListOf(version, std::move(entries));
}

int Build(const CommandLine& line) {
  const fs::path folder = line.positional[0];
  const std::string version = line.Option("--version", "");
  if (!IsVersionCode(version)) return Fail("--version takes the resource version code in decimal digits");
  if (!fs::is_directory(folder)) return Fail(folder.string() + ": no such folder");
  const std::string out = line.Option("--out", "");
  auto list = BuildList(folder, version, out.empty() ? fs::path() : fs::weakly_canonical(out));
  if (!list) return Fail(list.Error());
  const std::string text = ServerListText(*list);
  if (out.empty()) {
    std::cout << text << '\n';
    return 0;
  }
  auto written = WriteFile(out, base::ToBytes(text));
  return written ? 0 : Fail(written.Error());
}

// A list file as the client reads it: through the file layer, then the list parser.
Result<VersionFileMap> ReadList(const std::string& path) {
  auto bytes = ReadFile(path);
  if (!bytes) return Result<VersionFileMap>::Fail(bytes.Error());
  const std::optional<std::string> text = FileUtils::DecrpytFileBytes2String(*bytes);
  if (!text) return Result<VersionFileMap>::Fail(path + ": its file layer does not decode");
  auto list = VersionListText::Parse(*text, path);
  // The client reads lines it does not know as nothing; a tool given the wrong file says so.
  if (list && (list->Entries().empty() || !list->Entries().front()->isVersionInfo))
    return Result<VersionFileMap>::Fail(path +
                                        ": not a version list (its first line is not \"version;CODE;KB\")");
  return list;
}

int Diff(const CommandLine& line) {
  auto old = ReadList(line.positional[0]);
  if (!old) return Fail(old.Error());
  auto next = ReadList(line.positional[1]);
  if (!next) return Fail(next.Error());
  const UpdatePlan::FileList owed = UpdatePlan::Merge(*next, *old, nullptr);
  std::uint64_t total = 0;
  for (const std::shared_ptr<UpdateFileInfo>& entry : owed) {
    std::cout << entry->key << '\t' << entry->size << '\n';
    total += entry->size;
  }
  std::cout << "total\t" << owed.size() << '\t' << total << '\n';
  return 0;
}

}  // namespace

int RunListCommands(std::span<const std::string> args) {
  static const std::vector<Command> commands = {
      {"build", "DIR --version N [--out FILE]", {}, {"--version", "--out"}, 1, Build},
      {"diff", "OLD NEW", {}, {}, 2, Diff},
  };
  return RunGroup("list", commands, args);
}

}  // namespace tools
