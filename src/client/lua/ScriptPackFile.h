// Where the client reads its script packs from: the Lua pack "res/lua" ("x_res/lua" with the ending "_x"
// in review mode on the review set) and the table packs "res/table/cn" and "res/table/split_cn", each from
// the package folder through the path mapper when the bundle manager serves that path from the package,
// else from the download folder; the whole file then leaves its file layer. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "engine/Routine.h"

class ScriptPackFile {
 public:
  struct Location {
    std::string path;  // the file to read
    bool inPackage;    // from the package folder (analytics "init_load_lua_inner"), else the download folder
  };
  struct Outcome {
    std::optional<base::Bytes> bytes;  // the pack without its file layer; null when it could not be read
    std::string uri;
    std::string error;  // why there are no bytes
  };

  // "res/lua", or "x_res/lua" in review mode on the review resource set.
  static std::string LuaPack();
  static std::string TablePack();       // "res/table/cn"
  static std::string SplitTablePack();  // "res/table/split_cn"

  // The pack's file name below either folder: the path, "_x" for the review set's pack, then ".res".
  static std::string FileName(const std::string& pack);
  static Location Locate(const std::string& pack);
  // Reads the pack's file as a file URI through the web request service and removes its file layer.
  static engine::Routine IE_Read(std::string pack, std::shared_ptr<Outcome> outcome);
};
