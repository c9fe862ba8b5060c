// The chunk layer of enciphered script modules (gzip, then XXTEA under the script chunk key) and the
// compression functions the scripts use. Null results have been logged with the reason.
#pragma once

#include <optional>

#include "base/Bytes.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ZipHelper {
 public:
  static base::Bytes Compress(const base::Bytes& data);
  static std::optional<base::Bytes> Decompress(const base::Bytes& data);

  static base::Bytes GZip(const base::Bytes& data);
  static std::optional<base::Bytes> UnGZip(const base::Bytes& data);

  // zlib streams at level 9. With isClearData the input is zeroed afterwards, so the plain (or the
  // compressed) bytes do not linger in the caller's buffer; it keeps its size.
  static base::Bytes Zip(base::Bytes& data, bool isClearData);
  static std::optional<base::Bytes> UnZip(base::Bytes& data, bool isClearData);

  // The content comes back exactly as it was compressed, text or not.
  static base::Bytes BZip(const base::Bytes& data);
  static std::optional<base::Bytes> UnBZip(const base::Bytes& data);

  // A tar stream with the bytes as its one entry, and the content of a tar stream's first file entry.
  // With isClearData the input is zeroed afterwards.
  static std::optional<base::Bytes> TarCompress(base::Bytes& data, bool isClearData);
  static std::optional<base::Bytes> TarDeCompress(base::Bytes& data, bool isClearData);

  KEEL_HOTFIX_SLOT(Hotfix0_Compress, base::Bytes(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_Decompress, std::optional<base::Bytes>(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_GZip, base::Bytes(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_UnGZip, std::optional<base::Bytes>(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_Zip, base::Bytes(base::Bytes&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_UnZip, std::optional<base::Bytes>(base::Bytes&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_BZip, base::Bytes(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_UnBZip, std::optional<base::Bytes>(const base::Bytes&));
  KEEL_HOTFIX_SLOT(Hotfix0_TarCompress, std::optional<base::Bytes>(base::Bytes&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_TarDeCompress, std::optional<base::Bytes>(base::Bytes&, bool));
};

void RegisterZipHelperBindings(script::Binder& binder);
