// A script pack: many Lua modules in one file, each stored under the name the scripts require it by.
// The host reads packs into its module dictionaries; the build tools write them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"

class ScriptPack {
 public:
  struct Record {
    std::string name;
    base::Bytes bytes;
  };

  // Module name -> module bytes as stored, and module name -> whether those bytes are in the chunk layer.
  using ModuleBytes = std::unordered_map<std::string, base::Bytes>;
  using ModuleFlags = std::unordered_map<std::string, bool>;

  // Only this exact flag marks the modules as enciphered; "y" or "Yes" mean plain modules.
  static constexpr std::string_view kEncipheredFlag = "Y";

  std::string flag;
  // In stored order, repeated names included.
  std::vector<Record> records;

  bool Enciphered() const { return flag == kEncipheredFlag; }

  // Fails only for missing bytes (nullopt). Damage inside the data is logged as an error and ends the
  // reading: the records read before it are kept, a record whose bytes the data cuts short is dropped,
  // and bytes after the last record are ignored.
  static base::Result<ScriptPack> Read(std::optional<base::ByteView> bytes);
  // The same without logging, for callers that report damage their own way: what was read, and why the
  // reading stopped before the last record (empty when the pack was read whole).
  struct Parsed;
  static Parsed Parse(base::ByteView bytes);
  // Reads like `Read` and stores every record in the caller's dictionaries; a name already there is
  // replaced, so the last record read wins, across packs too. Gives the number of records read.
  static base::Result<std::size_t> ReadInto(std::optional<base::ByteView> bytes, ModuleBytes& modules,
                                            ModuleFlags& flags);

  // Fails only for a flag, name or module too long for the format's signed 32-bit lengths.
  base::Result<base::Bytes> Write() const;
};

struct ScriptPack::Parsed {
  ScriptPack pack;
  std::string damage;
};
