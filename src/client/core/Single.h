// Process-wide plain singleton, created on first use. T may keep its constructor private and befriend
// Single<T>. Main thread only.
#pragma once

#include <memory>

template <class T>
class Single {
 public:
  static T& Instance() {
    if (!_instance) _instance.reset(new T());
    return *_instance;
  }

  // Renews the instance; references taken from Instance() before the call then name the old object,
  // which is gone, so callers re-read Instance() afterwards.
  static void clear() { _instance.reset(new T()); }

 protected:
  Single() = default;

 private:
  inline static std::unique_ptr<T> _instance;
};
