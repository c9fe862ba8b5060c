// Process-wide plain singleton, created on first use. T may keep its constructor private and befriend
// Single<T>. Main thread only.
#pragma once

#include <memory>
#include <vector>

// Every Single<T> made so far, so that the end of the process lets them go in the order it chooses (while
// the Lua state their script references point into still exists) rather than in the order of static
// destruction.
class SingleInstances {
 public:
  // Destroys every instance except `keep` (null keeps none), the newest first. A later Instance() makes
  // a fresh one.
  static void ReleaseAllBut(const void* keep) {
    const std::vector<Entry> entries = Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      if (entry->instance() != keep) entry->release();
    }
  }

 private:
  template <class T>
  friend class Single;

  struct Entry {
    const void* (*instance)();
    void (*release)();
  };

  // Never destroyed: a Single<T> may still be made while the process's statics are going.
  static std::vector<Entry>& Entries() {
    static std::vector<Entry>* const entries = new std::vector<Entry>;
    return *entries;
  }
};

namespace single_detail {
// Keeps a replaced instance alive until the end of the current frame of the current world; without a
// world there is no frame to outlive, and it goes at once.
void ReleaseAtEndOfFrame(std::shared_ptr<void> replaced);
}  // namespace single_detail

template <class T>
class Single {
 public:
  static T& Instance() {
    if (!_instance) {
      _instance.reset(new T());
      Enlist();
    }
    return *_instance;
  }

  // Renews the instance. A restart clears singletons in the middle of a frame, while callers further up
  // may still hold the old one, so the old instance lives on until the end of the frame; callers re-read
  // Instance() to reach the new one.
  static void clear() {
    std::unique_ptr<T> replaced = std::move(_instance);
    _instance.reset(new T());
    Enlist();
    if (replaced) single_detail::ReleaseAtEndOfFrame(std::shared_ptr<T>(std::move(replaced)));
  }

 protected:
  Single() = default;

 private:
  static void Enlist() {
    if (enlisted_) return;
    enlisted_ = true;
    SingleInstances::Entries().push_back(
        {[]() -> const void* { return _instance.get(); }, [] { _instance.reset(); }});
  }

  inline static std::unique_ptr<T> _instance;
  inline static bool enlisted_ = false;
};
