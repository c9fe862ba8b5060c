// The entries of a version list by key, in the order the keys first appeared; setting a known key
// replaces its entry in place.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/update/UpdateFileInfo.h"

class VersionFileMap {
 public:
  void Set(UpdateFileInfo entry);
  // Null when the key is not listed.
  const UpdateFileInfo* Find(const std::string& key) const;
  const std::vector<UpdateFileInfo>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }

 private:
  std::vector<UpdateFileInfo> entries_;
  std::unordered_map<std::string, std::size_t> indexByKey_;
};
