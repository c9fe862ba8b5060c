// Which temporary download files a live handler is writing, process-wide: a group waits until no
// other group writes the file it wants, so two groups never append to one file.
#pragma once

#include <string>

class TempFileClaim {
 public:
  TempFileClaim() = default;
  ~TempFileClaim() { Release(); }
  TempFileClaim(const TempFileClaim&) = delete;
  TempFileClaim& operator=(const TempFileClaim&) = delete;

  static bool IsClaimed(const std::string& path);
  // False when another claim holds the path; a claim holds one path at a time.
  bool Claim(const std::string& path);
  void Release();

 private:
  std::string path_;
};
