/*
 * Wraps std::filesystem and stream calls so that the failures it detects are logged and turned
 * into plain return values. Copy and Move first compare MD5 sums and skip the work when the target
 * already matches; Move otherwise hands over to MoveFile. The text writers all end in
 * WriteAllText, which creates the folder and replaces the file as a whole. The PD methods resolve
 * a relative path under the data folder and then use the same text routines. The class holds no
 * state about files, so each call looks at the disk afresh.
 */
#include "client/update/FileTool.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "base/Bytes.h"
#include "base/Log.h"
#include "client/resources/BundleMananger.h"
#include "client/update/MD5Tool.h"
#include "platform/AtomicFile.h"
#include "script/HotfixRegistry.h"

// Each slot registered here is named again in the first statement of its method and declared in
// the header. A new replaceable method needs all three, with matching parameters.
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_Copy);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_Delete);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_MoveFile);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_Move);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_Exists);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_GetLength);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_ReadAllText);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_WriteAllText);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_WriteAllLines);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_PDReadString);
KEEL_REGISTER_HOTFIX(FileTool, Hotfix0_PDWriteString);

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kDomain = "FileTool";

// Folders that already exist are no error, and a bare file name has no parent to create, so both
// return true.
bool CreateParentFolder(const fs::path& path) {
  std::error_code error;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  if (error)
    base::Log::Error(kDomain, "cannot create the folder of {0}: {1}", path.string(), error.message());
  return !error;
}

// An empty first sum counts as different; otherwise two empty sums would pass as equal and the
// copy would be skipped.
bool SameBytes(const std::string& first, const std::string& second) {
  const std::string firstMd5 = MD5Tool::GetFileMD5(first);
  return !firstMd5.empty() && firstMd5 == MD5Tool::GetFileMD5(second);
}

// A folder at this path also counts as missing, because only regular files are accepted.
bool SourceMissing(const std::string& source) {
  if (fs::is_regular_file(source)) return false;
  base::Log::Error(kDomain, "源文件不存在：{0}", source);
  return true;
}

// Null when the path is absolute or climbs out with "..".
std::optional<fs::path> InDataFolder(const std::string& path) {
  const fs::path relative(path);
  bool climbs = false;
  // Whole segments are compared, so "a/../b" is refused although it would stay inside, while
  // "a..b" passes as an ordinary name.
  for (const fs::path& segment : relative) climbs = climbs || segment == "..";
  if (relative.is_absolute() || climbs) {
    base::Log::Error(kDomain, "refused the path {0}: it must stay inside the data folder", path);
    return std::nullopt;
  }
  // Joining with an absolute right side would replace the data folder instead of extending it,
  // which is why absolute paths are refused above.
  return fs::path(BundleMananger::OutPath()) / relative;
}

}  // namespace

bool FileTool::Copy(const std::string& source, const std::string& target, bool blog) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_Copy, source, target, blog);
  if (SourceMissing(source)) return false;
  // A target with equal bytes is a success without a write. Both files are read in full for this,
  // but only when the target exists.
  if (fs::is_regular_file(target) && SameBytes(source, target)) return true;
  if (!CreateParentFolder(target)) return false;
  std::error_code error;
  // Without overwrite_existing, a target that is already there would make the copy fail.
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
  if (error) base::Log::Error(kDomain, "cannot copy {0} to {1}: {2}", source, target, error.message());
  return !error;
}

void FileTool::Delete(const std::string& path) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_Delete, path);
  std::error_code error;
  // Removing a path that does not exist sets no error, so that case passes without a log entry.
  fs::remove(path, error);
  if (error) base::Log::Error(kDomain, "cannot delete {0}: {1}", path, error.message());
}

bool FileTool::MoveFile(const std::string& sourcePath, const std::string& destPath) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_MoveFile, sourcePath, destPath);
  // Tested before the folder is created, so a missing source leaves no new empty folder behind.
  if (!fs::is_regular_file(sourcePath)) {
    base::Log::Error(kDomain, "MoveFile error:{0}", sourcePath);
    return false;
  }
  if (!CreateParentFolder(destPath)) return false;
  // A rename replaces the destination in one step, so no moment exists without either file.
  std::error_code error;
  fs::rename(sourcePath, destPath, error);
  if (error) base::Log::Error(kDomain, "cannot move {0} to {1}: {2}", sourcePath, destPath, error.message());
  return !error;
}

bool FileTool::Move(const std::string& source, const std::string& target, bool blog) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_Move, source, target, blog);
  if (SourceMissing(source)) return false;
  // True does not mean that the source is gone: with an equal target it stays where it was, and a
  // caller that wants it removed must delete it.
  if (fs::is_regular_file(target) && SameBytes(source, target)) return true;
  return MoveFile(source, target);
}

bool FileTool::Exists(const std::string& path) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_Exists, path);
  return fs::is_regular_file(path);
}

// 0 stands for an empty file as well as for a missing or unreadable one, so callers cannot tell
// them apart by the result.
std::int64_t FileTool::GetLength(const std::string& path) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_GetLength, path);
  if (SourceMissing(path)) return 0;
  std::error_code error;
  const auto length = fs::file_size(path, error);
  if (error) {
    base::Log::Error(kDomain, "cannot read the length of {0}: {1}", path, error.message());
    return 0;
  }
  return static_cast<std::int64_t>(length);
}

std::string FileTool::ReadAllText(const std::string& path, const TextEncoding& encoding) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_ReadAllText, path, encoding);
  if (!fs::is_regular_file(path)) {
    base::Log::Info(kDomain, "文件不存在:{0}", path);
    return {};
  }
  // Binary mode keeps line endings as stored: a file with "\r\n" is returned with both characters.
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A read that breaks off gives the empty text, not the part read so far.
  if (in.bad()) {
    base::Log::Error(kDomain, "cannot read {0}", path);
    return {};
  }
  // Makes text written with a mark read back as it was passed in: the five stored bytes of a
  // marked "ab" come back as two.
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

bool FileTool::WriteAllText(const std::string& path, const std::string& content,
                            const TextEncoding& encoding) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_WriteAllText, path, content, encoding);
  if (!CreateParentFolder(path)) return false;
  // The encoding decides only whether the three mark bytes go in front; the content's own bytes
  // are written unchanged.
  const std::string bytes = encoding.byteOrderMark ? std::string(kByteOrderMark) + content : content;
  auto written = platform::WriteFileAtomically(path, base::ToBytes(bytes));
  if (!written) base::Log::Error(kDomain, "WriteAllText: {0}", written.Error());
  return written.Ok();
}

bool FileTool::WriteAllLines(const std::string& path, const std::vector<std::string>& lines,
                             const TextEncoding& encoding) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_WriteAllLines, path, lines, encoding);
  std::string content;
  // The lines "a" and "b" become "a\nb\n". An empty list still writes a file, holding nothing but
  // the mark if one is asked for.
  for (const std::string& line : lines) content += line + "\n";
  return WriteAllText(path, content, encoding);
}

std::string FileTool::PDReadString(const std::string& path, const TextEncoding& encoding) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_PDReadString, path, encoding);
  const auto full = InDataFolder(path);
  // A refused path gives the same empty text as a missing file; only the log tells them apart.
  return full ? ReadAllText(full->string(), encoding) : std::string();
}

bool FileTool::PDWriteString(const std::string& path, const std::string& content,
                             const TextEncoding& encoding) {
  KEEL_HOTFIX_STATIC(FileTool, Hotfix0_PDWriteString, path, content, encoding);
  const auto full = InDataFolder(path);
  // For a refused path the right side is not evaluated, so no folder or file is created.
  return full && WriteAllText(full->string(), content, encoding);
}
