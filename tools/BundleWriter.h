// Builds resource bundles from their described folders and the manifest bundle of a set of bundle files:
// what `keel-tool bundle` writes and what `keel-tool package` puts into a package.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "base/Bytes.h"
#include "base/Result.h"

namespace tools {

struct BuiltBundle {
  std::string key;  // lower case, without ".res"
  base::Bytes bytes;
};

// The folder holds "bundle.json" and the asset files it names (see BundleCommands.cpp for the form).
base::Result<BuiltBundle> BuildBundleFolder(const std::filesystem::path& folder);

// The manifest bundle `key` + ".res" of the bundles given by file name: their transitive dependencies,
// from the references of their templates, scenes and materials, and the MD5 of each file. A reference
// to a bundle that is not given fails, naming both.
base::Result<base::Bytes> BuildManifest(const std::map<std::string, base::Bytes>& bundlesByFileName,
                                        const std::string& key);

// The key as it is written: lower case, without a trailing ".res"; refused when the client would refuse it.
base::Result<std::string> CheckedBundleKey(std::string key);

}  // namespace tools
