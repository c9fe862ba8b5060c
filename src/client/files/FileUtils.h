// The package path mapper (packaged files are stored under other names, listed in two mapper files) and
// the file layer that every packaged or downloaded configuration, list, manifest and script pack passes
// through: a 10-character tag marks XXTEA or Base64 content, anything else is plain. Main thread only,
// except that the file layer and the map may be read from worker threads (first-run unpacking) while
// nothing changes the statics.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "engine/Routine.h"
#include "keel/BuildSettings.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class FileUtils {
 public:
  using PathMap = std::map<std::string, std::string, std::less<>>;
  using MapCallback = std::function<void(const PathMap&)>;
  // Null when no bytes came back or they hold no text.
  using TextCallback = std::function<void(const std::optional<std::string>&)>;

  inline static std::string MAPPER_FILE = "a4d10ca6afae550345550274d34d7487";
  inline static std::string MAPPER_FILE_EXTERNAL = "a5626f0b1e37bde6c81321f5da713318";
  inline static std::string FILE_ENCRYPT_SIGN = "a7e04e1c14";
  inline static std::string FILE_ENCRYPT_SIGN_EXTERNAL = "adb0d31ff0";
  inline static std::string FILE_ENCRYPT_KEY = keel::build::kFileEncryptKey;

  // Relative package path -> stored file name; a copy, so that a script hot-fix can stand in for it.
  static PathMap FileMap();
  // Both mapper files are merged into FileMap.
  static bool Inited();

  // Unless the map is merged, starts merging the two mapper files of the package folder on HostRunner:
  // the external file's entries replace the main file's. A missing file counts as empty.
  static void Init();
  // The packaged file of a path: a leading package root (BundleMananger::InPath) is dropped and the rest
  // looked up exactly; a listed path gives the root followed by its stored name, any other comes back
  // unchanged.
  static std::string Mapper(const std::string& path);
  // Reads the package folder's file of that name on HostRunner and hands its parsed map to the callback
  // (empty when the file could not be read).
  static void ReadMapperFile(const std::string& fileName, MapCallback callback);
  // Reads the packaged file of the path (through Mapper) on HostRunner and hands its file-layer text to
  // the callback.
  static void ReadText(const std::string& filePath, TextCallback callback);

  // The file layer. Null for empty input and for content that does not decode, which is logged.
  static std::optional<base::Bytes> DecrpytFileBytes(const base::Bytes& fileBytes);
  // The file layer, then UTF-8 text (invalid runs read as U+FFFD). Null, logged, when there is no text.
  static std::optional<std::string> DecrpytFileBytes2String(const base::Bytes& fileBytes);

  // A mapper file's bytes: file layer, then lines "path;stored name" (trimmed; lines with fewer than two
  // fields skipped; a later path replaces an earlier one). A stored name that is absolute or climbs with
  // ".." would reach outside the package folder: its line is skipped with a logged error. Empty bytes
  // and content that does not decode give an empty map.
  static PathMap ParseMapperFile(const base::Bytes& fileBytes);

  static bool IsBeginWithSign(const base::Bytes& ctxByte, const base::Bytes& signByte);
  static bool IsSignEquals(const base::Bytes& b1, const base::Bytes& b2);

  KEEL_HOTFIX_SLOT(Hotfix0_get_FileMap, PathMap());
  KEEL_HOTFIX_SLOT(Hotfix0_get_Inited, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void());
  KEEL_HOTFIX_SLOT(Hotfix0_Mapper, std::string(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_ReadMapperFile, void(const std::string&, MapCallback));
  KEEL_HOTFIX_SLOT(Hotfix0_ReadText, void(const std::string&, TextCallback));
  KEEL_HOTFIX_SLOT(Hotfix0_DecrpytFileBytes, std::optional<base::Bytes>(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_DecrpytFileBytes2String, std::optional<std::string>(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_ParseMapperFile, PathMap(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_IsBeginWithSign, bool(const base::Bytes&, const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_IsSignEquals, bool(const base::Bytes&, const base::Bytes&));

  // Behind FileMap and Inited; kept for the whole process, a restart included.
  inline static PathMap _fileMap;
  inline static bool _inited = false;

 private:
  static engine::Routine IE_MergeMapperFiles();
  static engine::Routine IE_ReadMapperFile(std::string path, MapCallback callback);
  static engine::Routine IE_ReadText(std::string path, TextCallback callback);
};

void RegisterFileUtilsBindings(script::Binder& binder);
