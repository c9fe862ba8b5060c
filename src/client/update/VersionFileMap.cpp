/*
 * Pairs a vector of entries in first-seen order with a hash index from key to vector position.
 */
#include "client/update/VersionFileMap.h"

#include <utility>

void VersionFileMap::Set(std::shared_ptr<UpdateFileInfo> entry) {
  const auto [it, added] = indexByKey_.emplace(entry->key, entries_.size());
  if (added) {
    entries_.push_back(std::move(entry));
  } else {
    // The index needs no change, since the position stays the same.
    entries_[it->second] = std::move(entry);
  }
}

void VersionFileMap::Reserve(std::size_t count) {
  entries_.reserve(count);
  indexByKey_.reserve(count);
}

std::shared_ptr<UpdateFileInfo> VersionFileMap::Find(const std::string& key) const {
  const auto it = indexByKey_.find(key);
  return it == indexByKey_.end() ? nullptr : entries_[it->second];
}
