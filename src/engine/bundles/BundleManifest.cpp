/*
 * Converts the manifest payload to and from a map of records and answers lookups on that map.
 * Decode lower-cases bundle and dependency names, and Find lower-cases what it is asked for, which
 * is how lookups ignore case. The public queries go through Find and turn a missing record into an
 * empty result.
 */
#include "engine/bundles/BundleManifest.h"

#include "base/Format.h"
#include "engine/bundles/BundleFormat.h"
#include "engine/bundles/BundleKey.h"

namespace engine {

base::Result<std::map<std::string, BundleManifest::Record>> BundleManifest::Decode(base::ByteView payload) {
  using Fail = base::Result<std::map<std::string, Record>>;
  ByteReader reader(payload);
  std::uint32_t count = 0;
  if (!reader.U32(count)) return Fail::Fail("the manifest is empty");
  // The map grows only as records are really read, so an inflated count ends in a truncation
  // error, not in a large allocation.
  std::map<std::string, Record> records;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string name;
    Record record;
    std::uint32_t depCount = 0;
    if (!reader.String(name) || !reader.Fixed(record.hash.bytes)) {
      return Fail::Fail(base::Format("the manifest is truncated at bundle {0}", i));
    }
    // Each dependency takes at least its 4-byte length, so 12 bytes left allow at most 3. This
    // bounds the reserve below.
    if (!reader.U32(depCount) || depCount > reader.Remaining() / 4) {
      return Fail::Fail(base::Format("the manifest is truncated in the dependencies of {0}", name));
    }
    record.dependencies.reserve(depCount);
    for (std::uint32_t d = 0; d < depCount; ++d) {
      std::string dependency;
      if (!reader.String(dependency)) {
        return Fail::Fail(base::Format("the manifest is truncated in the dependencies of {0}", name));
      }
      record.dependencies.push_back(LowerAscii(dependency));
    }
    // Names that differ only in case share one key, and the later record replaces the earlier.
    records[LowerAscii(name)] = std::move(record);
  }
  return records;
}

base::Bytes BundleManifest::Encode(const std::map<std::string, Record>& records) {
  ByteWriter writer;
  writer.U32(static_cast<std::uint32_t>(records.size()));
  // The map iterates in key order, so equal records encode to equal bytes.
  for (const auto& [name, record] : records) {
    writer.String(name);
    writer.Append(record.hash.bytes);
    writer.U32(static_cast<std::uint32_t>(record.dependencies.size()));
    for (const std::string& dependency : record.dependencies) writer.String(dependency);
  }
  return std::move(writer.Bytes());
}

const BundleManifest::Record* BundleManifest::Find(std::string_view bundleName) const {
  // Keys must already be lower case: Decode ensures it, the constructor does not convert them.
  auto it = records_.find(LowerAscii(bundleName));
  return it == records_.end() ? nullptr : &it->second;
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [name, record] : records_) names.push_back(name);
  return names;
}

std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view bundleName) const {
  const Record* record = Find(bundleName);
  // The stored list is returned in its stored order; nothing is followed from bundle to bundle
  // here.
  return record ? record->dependencies : std::vector<std::string>{};
}

Hash128 BundleManifest::GetAssetBundleHash(std::string_view bundleName) const {
  const Record* record = Find(bundleName);
  return record ? record->hash : Hash128{};
}

}  // namespace engine
