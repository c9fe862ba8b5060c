// The entries of a version list by key, in the order the keys first appeared; setting a known key
// replaces its entry in place. Entries are shared records: the lists, the files still needed, the download
// groups and the bundle manager hold the same record of a file, so a finished download shows in each.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/update/UpdateFileInfo.h"

class VersionFileMap {
 public:
  void Set(std::shared_ptr<UpdateFileInfo> entry);
  void Set(UpdateFileInfo entry) { Set(std::make_shared<UpdateFileInfo>(std::move(entry))); }
  // Room for this many entries without growing.
  void Reserve(std::size_t count);
  // Null when the key is not listed.
  std::shared_ptr<UpdateFileInfo> Find(const std::string& key) const;
  const std::vector<std::shared_ptr<UpdateFileInfo>>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }

 private:
  std::vector<std::shared_ptr<UpdateFileInfo>> entries_;
  std::unordered_map<std::string, std::size_t> indexByKey_;
};
