// Where a package and an update folder keep their files, shared by the two writers.
//
// Package folder: every file of a revision under a stored name (the MD5 of its path), the two path-mapper
// files that map the paths to those names (the external one holds the two configuration files, the main
// one everything else), the foreground version lists "res/version.res" and "res/versionsilentbase.res"
// (mapped like the rest), and the build scenes in "scenes/" (not mapped: they ship with the application).
//
// Update folder, as the update server serves it below its resource URL: the files of the new revision
// that differ from the package's, each as "<key>.res" without a file layer, and the server lists
// "res/version.res" and "res/versionsilentbase.res" of the whole new revision and the background list
// "res/versionsilent.res", all plain.
#pragma once

#include <string>
#include <vector>

#include "ContentRevision.h"
#include "client/update/UpdateFileInfo.h"

namespace tools {

inline constexpr const char* kFullList = "res/version.res";
inline constexpr const char* kBaseList = "res/versionsilentbase.res";
inline constexpr const char* kBackgroundList = "res/versionsilent.res";
// The build scenes, the same below a content tree and a package folder: the list of names, one per line
// in build order, and one scene file per name.
inline constexpr const char* kBuildSceneList = "scenes/build.txt";
inline std::string SceneFileName(const std::string& name) {
  return "scenes/" + name + ".scene";
}

// The stored file name of a path in the package folder.
std::string StoredName(const std::string& path);

// One list entry per ".res" file of the revision (its key is the path without ".res"), by path: what the
// foreground lists name.
std::vector<UpdateFileInfo> ListedFiles(const Revision& revision);

// The version list text (header and "key;abId;size;md5" lines) of the entries.
std::string ListText(const std::string& version, std::vector<UpdateFileInfo> entries);

}  // namespace tools
