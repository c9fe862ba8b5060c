// One revision of a game's content, read from a content tree and built into the files a package holds:
//
//   config2.json           -> "config2.json"            start-up configuration (head marker, XXTEA layer)
//   gameConfigV3.json      -> "res/gameConfigV3.res"    game configuration (head marker, XXTEA layer)
//   Bg.png (optional)      -> "res/Bg.res"              default background, PNG or JPEG (XXTEA layer)
//   lua/                   -> "res/lua.res"             the Lua pack, modules in the chunk layer (XXTEA
//   layer) lua_x/ (optional)      -> "x_res/lua_x.res"         the review set's Lua pack (the same)
//   tables/cn/, tables/split_cn/ (optional)
//                          -> "res/table/cn.res", "res/table/split_cn.res"  table packs (Base64 layer)
//   bundles/*/bundle.json  -> "<key>.res"               one bundle per folder (see BundleCommands.cpp),
//                                                       plain: the client opens bundles as they are
//                          -> "res/resinfo.res"         their manifest (XXTEA layer)
//   scenes/build.txt       the build scenes, one name per line in build order ("launch" first);
//   scenes/<name>.scene    each a scene file; they ship with the application, beside the mapped files
//
// Every scene file, and every scene and template of a bundle, must parse without a problem with the
// client's component types.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "FileLayerWriter.h"
#include "base/Bytes.h"
#include "base/Result.h"

namespace tools {

struct PackagedFile {
  std::string path;     // as the client asks for it below the package or data folder: "res/lua.res"
  base::Bytes content;  // without the file layer: what unpacking writes and the update server serves
  FileLayer layer;      // the layer the package stores it behind
  std::string source;   // the content it was built from, for messages
};

struct BuildScene {
  std::string name;
  base::Bytes file;
};

struct Revision {
  std::vector<PackagedFile> files;  // by path
  std::vector<BuildScene> scenes;   // in build order

  const PackagedFile* Find(const std::string& path) const;
};

// Refused with one line naming the file: a missing required part, a configuration the client would not
// accept, a source that does not read or build, a scene with a problem, two sources for one path.
base::Result<Revision> ReadRevision(const std::filesystem::path& content);

}  // namespace tools
