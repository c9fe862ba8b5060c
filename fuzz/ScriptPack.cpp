// Script packs: the records of a hostile pack, and the chunk layer of each under the pack-wide budget.
#include "client/lua/ScriptPack.h"
#include "FuzzInput.h"
#include "client/files/ZipHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const base::Result<ScriptPack> pack = ScriptPack::Read(fuzz::View(data, size));
  if (!pack || !pack->Enciphered()) return 0;
  for (const ScriptPack::Record& record : pack->records) (void)ZipHelper::Decompress(record.bytes);
  return 0;
}
