// The chunk layer of enciphered script modules (gzip, then XXTEA under the script chunk key) and the
// compression functions the scripts use. Null results have been logged with the reason.
#pragma once

#include <optional>

#include "platform/Bytes.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ZipHelper {
 public:
  static platform::Bytes Compress(const platform::Bytes& data);
  static std::optional<platform::Bytes> Decompress(const platform::Bytes& data);

  static platform::Bytes GZip(const platform::Bytes& data);
  static std::optional<platform::Bytes> UnGZip(const platform::Bytes& data);

  // zlib streams at level 9. With isClearData the input is zeroed afterwards, so the plain (or the
  // compressed) bytes do not linger in the caller's buffer; it keeps its size.
  static platform::Bytes Zip(platform::Bytes& data, bool isClearData);
  static std::optional<platform::Bytes> UnZip(platform::Bytes& data, bool isClearData);

  // The content comes back exactly as it was compressed, text or not.
  static platform::Bytes BZip(const platform::Bytes& data);
  static std::optional<platform::Bytes> UnBZip(const platform::Bytes& data);

  // A tar stream with the bytes as its one entry, and the content of a tar stream's first file entry.
  // With isClearData the input is zeroed afterwards.
  static std::optional<platform::Bytes> TarCompress(platform::Bytes& data, bool isClearData);
  static std::optional<platform::Bytes> TarDeCompress(platform::Bytes& data, bool isClearData);

  KEEL_HOTFIX_SLOT(Hotfix0_Compress, platform::Bytes(const platform::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_Decompress, std::optional<platform::Bytes>(const platform::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_GZip, platform::Bytes(const platform::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_UnGZip, std::optional<platform::Bytes>(const platform::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_Zip, platform::Bytes(platform::Bytes&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_UnZip, std::optional<platform::Bytes>(platform::Bytes&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_BZip, platform::Bytes(const platform::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_UnBZip, std::optional<platform::Bytes>(const platform::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_TarCompress, std::optional<platform::Bytes>(platform::Bytes&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_TarDeCompress, std::optional<platform::Bytes>(platform::Bytes&, bool));
};

void RegisterZipHelperBindings(script::Binder& binder);
