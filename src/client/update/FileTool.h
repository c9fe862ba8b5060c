// File copy, move, delete and whole-text read and write for the update code and the scripts. A missing
// file is logged and answered with a neutral result (false, 0 or the empty text); a failing file system
// is logged with the path and the reason and reported by a false result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/update/TextEncoding.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class FileTool {
 public:
  // UTF-8 without a byte-order mark: the default of every write.
  inline static TextEncoding UTF8EncodingFalse{.byteOrderMark = false};

  // Copies unless the target already holds the same bytes (by MD5). `blog` is not used.
  static bool Copy(const std::string& source, const std::string& target, bool blog);
  static void Delete(const std::string& path);
  // Replaces an existing destination; the downloader moves finished temporary files with it.
  static bool MoveFile(const std::string& sourcePath, const std::string& destPath);
  // Leaves both files alone when the target already holds the same bytes (by MD5). `blog` is not used.
  static bool Move(const std::string& source, const std::string& target, bool blog);
  static bool Exists(const std::string& path);
  static std::int64_t GetLength(const std::string& path);
  // A leading byte-order mark is dropped whatever the encoding.
  static std::string ReadAllText(const std::string& path, const TextEncoding& encoding);
  // Creates missing folders and replaces an existing file as a whole: a failed write leaves the old one.
  static bool WriteAllText(const std::string& path, const std::string& content, const TextEncoding& encoding);
  // Every line, the last one included, ends with a line feed.
  static bool WriteAllLines(const std::string& path, const std::vector<std::string>& lines,
                            const TextEncoding& encoding);
  // The same for a path relative to the data folder; an absolute path or one with a ".." segment would
  // reach outside it and is refused with a logged error.
  static std::string PDReadString(const std::string& path, const TextEncoding& encoding);
  static bool PDWriteString(const std::string& path, const std::string& content,
                            const TextEncoding& encoding);

  KEEL_HOTFIX_SLOT(Hotfix0_Copy, bool(const std::string&, const std::string&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_Delete, void(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_MoveFile, bool(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Move, bool(const std::string&, const std::string&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_Exists, bool(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLength, std::int64_t(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_ReadAllText, std::string(const std::string&, const TextEncoding&));
  KEEL_HOTFIX_SLOT(Hotfix0_WriteAllText, bool(const std::string&, const std::string&, const TextEncoding&));
  KEEL_HOTFIX_SLOT(Hotfix0_WriteAllLines,
                   bool(const std::string&, const std::vector<std::string>&, const TextEncoding&));
  KEEL_HOTFIX_SLOT(Hotfix0_PDReadString, std::string(const std::string&, const TextEncoding&));
  KEEL_HOTFIX_SLOT(Hotfix0_PDWriteString, bool(const std::string&, const std::string&, const TextEncoding&));
};

void RegisterFileToolBindings(script::Binder& binder);
