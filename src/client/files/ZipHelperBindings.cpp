#include <optional>

#include "base/Bytes.h"
#include "client/files/ZipHelper.h"
#include "script/Class.h"

// Bytes travel as Lua strings, which cannot be wiped: the clear flags only wipe the host's copy of the
// input.
void RegisterZipHelperBindings(script::Binder& binder) {
  using Z = ZipHelper;
  binder.AddHotfixType<std::optional<base::Bytes>>();
  script::Class<Z>(binder, "ZipHelper")
      .StaticFunction("Compress", &Z::Compress)
      .StaticFunction("Decompress", &Z::Decompress)
      .StaticFunction("GZip", &Z::GZip)
      .StaticFunction("UnGZip", &Z::UnGZip)
      .StaticFunction("Zip", &Z::Zip)
      .StaticFunction("UnZip", &Z::UnZip)
      .StaticFunction("BZip", &Z::BZip)
      .StaticFunction("UnBZip", &Z::UnBZip)
      .StaticFunction("TarCompress", &Z::TarCompress)
      .StaticFunction("TarDeCompress", &Z::TarDeCompress);
}
