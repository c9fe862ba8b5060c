/*
 * Lists the files below a folder under short names, hashes them, and reads and writes the md5 list
 * files that remember those hashes. ListFiles does the directory walk for both NameAndFile and
 * Direct2Dict; the latter then replaces each path by its digest. GetNewFiles compares such a walk
 * with a list read by ReadFile2Dict, while SaveDict2File writes a list that ReadFile2Dict can read
 * back. A failure in a walk or a list yields null for the whole result, not a shorter map.
 */
#include "client/update/MD5Tool.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/Log.h"
#include "client/update/FileTool.h"
#include "platform/crypto/Md5.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(MD5Tool, Hotfix0_GetFileMD5);
KEEL_REGISTER_HOTFIX(MD5Tool, Hotfix0_GetByteMD5);
KEEL_REGISTER_HOTFIX(MD5Tool, Hotfix0_Direct2Dict);
KEEL_REGISTER_HOTFIX(MD5Tool, Hotfix0_NameAndFile);
KEEL_REGISTER_HOTFIX(MD5Tool, Hotfix0_ReadFile2Dict);
KEEL_REGISTER_HOTFIX(MD5Tool, Hotfix0_GetNewFiles);
KEEL_REGISTER_HOTFIX(MD5Tool, Hotfix0_SaveDict2File);
// SaveDict2File has two overloads and so two slots: Hotfix0 has the signature that takes a folder,
// Hotfix1 the one that takes a finished map.
KEEL_REGISTER_HOTFIX(MD5Tool, Hotfix1_SaveDict2File);

namespace fs = std::filesystem;

namespace {

constexpr const char* kDomain = "MD5Tool";

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // An empty text is found at every position; replacing it by nothing would keep the loop at
  // position 0 forever. An empty searchPattern gets here from ListFiles, where it matches every
  // file and leaves the names whole.
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

std::string Slashed(std::string path) {
  ReplaceAll(path, "\\", "/");
  return path;
}

// name -> full path of every matching file below the root.
std::optional<MD5Tool::NameMap> ListFiles(const std::string& fileRoot, const std::string& searchPattern) {
  MD5Tool::NameMap files;
  std::error_code error;
  fs::recursive_directory_iterator it(fileRoot, error), end;
  // A failed increment sets the error and ends the loop; the test after the loop then turns the
  // partial map into null.
  for (; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file() || !it->path().filename().string().ends_with(searchPattern)) continue;
    const std::string path = it->path().string();
    std::string name = Slashed(path);
    // With the root "data/" and the pattern ".res", "data/ui/a.res" becomes "ui/a". With the root
    // "data" the name keeps its slash: "/ui/a".
    ReplaceAll(name, Slashed(fileRoot), "");
    ReplaceAll(name, searchPattern, "");
    // Since parts of the path are cut out, two paths can end as one name; a map could keep just
    // one of them, so the whole listing fails.
    if (!files.emplace(name, path).second) {
      base::Log::Error(kDomain, "two files below {0} have the name {1}", fileRoot, name);
      return std::nullopt;
    }
  }
  if (error) {
    base::Log::Error(kDomain, "cannot list {0}: {1}", fileRoot, error.message());
    return std::nullopt;
  }
  return files;
}

}  // namespace

std::string MD5Tool::GetFileMD5(const std::string& file) {
  KEEL_HOTFIX_STATIC(MD5Tool, Hotfix0_GetFileMD5, file);
  if (file.empty()) {
    base::Log::Error(kDomain, "文件为空");
    return {};
  }
  if (!fs::is_regular_file(file)) {
    base::Log::Error(kDomain, "文件不存在:{0}", file);
    return {};
  }
  auto md5 = platform::Md5::HexOfFile(file);
  if (!md5) {
    base::Log::Error(kDomain, "GetFileMD5: {0}", md5.Error());
    return {};
  }
  return *md5;
}

std::string MD5Tool::GetByteMD5(const base::Bytes& bytes) {
  KEEL_HOTFIX_STATIC(MD5Tool, Hotfix0_GetByteMD5, bytes);
  return platform::Md5::Hex(bytes);
}

std::optional<MD5Tool::NameMap> MD5Tool::Direct2Dict(const std::string& fileRoot,
                                                     const std::string& searchPattern) {
  KEEL_HOTFIX_STATIC(MD5Tool, Hotfix0_Direct2Dict, fileRoot, searchPattern);
  auto files = ListFiles(fileRoot, searchPattern);
  if (!files) return std::nullopt;
  // The map from ListFiles is reused: the names stay and each path is overwritten by its md5. One
  // file that cannot be hashed fails the whole call, so a saved list does not lack it silently.
  for (auto& [name, path] : *files) {
    path = GetFileMD5(path);
    if (path.empty()) return std::nullopt;
  }
  return files;
}

std::optional<MD5Tool::NameMap> MD5Tool::NameAndFile(const std::string& fileRoot,
                                                     const std::string& searchPattern) {
  KEEL_HOTFIX_STATIC(MD5Tool, Hotfix0_NameAndFile, fileRoot, searchPattern);
  return ListFiles(fileRoot, searchPattern);
}

std::optional<MD5Tool::NameMap> MD5Tool::ReadFile2Dict(const std::string& readFile) {
  KEEL_HOTFIX_STATIC(MD5Tool, Hotfix0_ReadFile2Dict, readFile);
  NameMap dict;
  // A missing list counts as an empty one, so GetNewFiles then returns every file it finds.
  if (!fs::is_regular_file(readFile)) return dict;
  const std::string text = FileTool::ReadAllText(readFile, FileTool::UTF8EncodingFalse);
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    // The last line may lack its line feed: find then gives npos, and min cuts it down to the end
    // of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // The first "=" separates, so a name may itself contain one: "0a=x=y" is the name "x=y" with
    // the md5 "0a". An empty line has no "=" and fails the read.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos ||
        !dict.emplace(std::string(line.substr(equals + 1)), std::string(line.substr(0, equals))).second) {
      base::Log::Error(kDomain, "{0}:{1}: not an \"md5=name\" line of a new name", readFile, lineNumber);
      return std::nullopt;
    }
  }
  return dict;
}

std::optional<MD5Tool::NameMap> MD5Tool::GetNewFiles(const std::string& directory, const std::string& md5file,
                                                     const std::string& searchPattern) {
  KEEL_HOTFIX_STATIC(MD5Tool, Hotfix0_GetNewFiles, directory, md5file, searchPattern);
  const auto listed = ReadFile2Dict(md5file);
  auto files = NameAndFile(directory, searchPattern);
  if (!listed || !files) return std::nullopt;
  std::erase_if(*files, [&](const auto& file) {
    const auto entry = listed->find(file.first);
    // A file the list lacks is kept without being hashed. One that cannot be read hashes to the
    // empty text, which differs from a non-empty listed md5, so it is kept too.
    return entry != listed->end() && entry->second == GetFileMD5(file.second);
  });
  return files;
}

bool MD5Tool::SaveDict2File(const std::string& directory, const std::string& md5file,
                            const std::string& searchPattern) {
  KEEL_HOTFIX_STATIC(MD5Tool, Hotfix0_SaveDict2File, directory, md5file, searchPattern);
  const auto dict = Direct2Dict(directory, searchPattern);
  // Without a complete map nothing is written, and a list file already there stays as it is.
  return dict && SaveDict2File(md5file, *dict);
}

bool MD5Tool::SaveDict2File(const std::string& saveFile, const NameMap& dict) {
  KEEL_HOTFIX_STATIC(MD5Tool, Hotfix1_SaveDict2File, saveFile, dict);
  std::string content;
  for (const auto& [name, md5] : dict) content += md5 + "=" + name + "\n";
  return FileTool::WriteAllText(saveFile, content, TextEncoding{.byteOrderMark = true});
}
