/*
 * Keeps one process-wide set of normalised paths, while each claim remembers its own key for
 * Release.
 */
#include "client/update/TempFileClaim.h"

#include <filesystem>
#include <set>

namespace {

// Main thread only, as the downloads are.
std::set<std::string>& Claimed() {
  static std::set<std::string> claimed;
  return claimed;
}

// "a//b/./c" and "a/b/c" are one file.
std::string KeyOf(const std::string& path) {
  return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

bool TempFileClaim::IsClaimed(const std::string& path) {
  return Claimed().contains(KeyOf(path));
}

bool TempFileClaim::Claim(const std::string& path) {
  const std::string key = KeyOf(path);
  // Claiming the held path again succeeds and changes nothing.
  if (key == path_) return true;
  // Tested before Release, so a refused claim keeps the path it already held.
  if (Claimed().contains(key)) return false;
  Release();
  Claimed().insert(key);
  path_ = key;
  return true;
}

void TempFileClaim::Release() {
  if (path_.empty()) return;
  Claimed().erase(path_);
  path_.clear();
}
