// MD5 digests as 32 lower-case hexadecimal characters, of files and bytes, and the md5 list files
// ("md5=name" lines) that tell which files of a folder changed.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class MD5Tool {
 public:
  // Ordered by name, so that a list file is written the same way every time.
  using NameMap = std::map<std::string, std::string>;

  // The empty text, logged, for an empty name or a missing or unreadable file.
  static std::string GetFileMD5(const std::string& file);
  static std::string GetByteMD5(const base::Bytes& bytes);
  // Every file below fileRoot whose name ends with searchPattern, by its name: the "/"-separated path
  // with fileRoot and searchPattern removed. Null, logged, when two files share a name.
  static std::optional<NameMap> Direct2Dict(const std::string& fileRoot, const std::string& searchPattern);
  static std::optional<NameMap> NameAndFile(const std::string& fileRoot, const std::string& searchPattern);
  // An md5 list file as name -> md5; empty when the file is missing. Null, logged, for a line without
  // "=" or a name listed twice.
  static std::optional<NameMap> ReadFile2Dict(const std::string& readFile);
  // The files of NameAndFile that the md5 list file lacks or lists with another md5, by name -> path.
  static std::optional<NameMap> GetNewFiles(const std::string& directory, const std::string& md5file,
                                            const std::string& searchPattern);
  // Writes the md5 list file of Direct2Dict (UTF-8 with a byte-order mark).
  static bool SaveDict2File(const std::string& directory, const std::string& md5file,
                            const std::string& searchPattern);
  static bool SaveDict2File(const std::string& saveFile, const NameMap& dict);

  KEEL_HOTFIX_SLOT(Hotfix0_GetFileMD5, std::string(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetByteMD5, std::string(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_Direct2Dict, std::optional<NameMap>(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_NameAndFile, std::optional<NameMap>(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_ReadFile2Dict, std::optional<NameMap>(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetNewFiles,
                   std::optional<NameMap>(const std::string&, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SaveDict2File, bool(const std::string&, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix1_SaveDict2File, bool(const std::string&, const NameMap&));
};

void RegisterMD5ToolBindings(script::Binder& binder);
