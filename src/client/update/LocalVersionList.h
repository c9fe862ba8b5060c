// How the boot and the first-run screens have the local version list read (again, once the packaged files
// are unpacked): through the foreground version checker's Init, or through the reader a test sets. Main
// thread only.
#pragma once

#include <functional>

class LocalVersionList {
 public:
  // Receives true when the list was read.
  using Done = std::function<void(bool)>;
  using Reader = std::function<void(Done)>;

  // An empty reader restores the version checker.
  static void SetReader(Reader reader);
  static void Reread(Done done);

 private:
  inline static Reader reader_;
};
