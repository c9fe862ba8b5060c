// How the first-run screens have the local version list read again once the packaged files are unpacked:
// the foreground version checker plugs its Init in here. Main thread only.
#pragma once

#include <functional>

class LocalVersionList {
 public:
  // Receives true when the list was read.
  using Done = std::function<void(bool)>;
  using Reader = std::function<void(Done)>;

  static void SetReader(Reader reader);
  // Without a reader the list cannot be read: logged, and `done` gets false at once.
  static void Reread(Done done);

 private:
  inline static Reader reader_;
};
