// The manifest asset "BundleManifest": for every bundle file name ("key.res", lower case) its
// transitive dependencies (dependencies first, no duplicates, never itself) and its hash, the MD5 of the
// bundle file's bytes. Lookups ignore letter case. Payload: entry count (u32), then per bundle its name
// (u32 length + bytes), the 16 hash bytes, the dependency count (u32) and the dependency names.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"
#include "engine/assets/Asset.h"
#include "engine/bundles/Hash128.h"

namespace engine {

class BundleManifest : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::BundleManifest;
  AssetKind Kind() const override { return kKind; }

  struct Record {
    Hash128 hash;
    std::vector<std::string> dependencies;
  };

  static base::Result<std::map<std::string, Record>> Decode(base::ByteView payload);
  static base::Bytes Encode(const std::map<std::string, Record>& records);

  explicit BundleManifest(std::map<std::string, Record> records) : records_(std::move(records)) {}

  // Every bundle file name, sorted.
  std::vector<std::string> GetAllAssetBundles() const;
  // Empty for a name the manifest does not list.
  std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;
  // All zero for a name the manifest does not list.
  Hash128 GetAssetBundleHash(std::string_view bundleName) const;
  bool Contains(std::string_view bundleName) const { return Find(bundleName) != nullptr; }

 private:
  const Record* Find(std::string_view bundleName) const;
  std::map<std::string, Record> records_;  // by lower-case name
};

}  // namespace engine
