// Process-wide plain singleton, created on first use. T may keep its constructor private and befriend
// Single<T>. Main thread only.
#pragma once

#include <memory>

namespace single_detail {
// Keeps a replaced instance alive until the end of the current frame of the current world; without a
// world there is no frame to outlive, and it goes at once.
void ReleaseAtEndOfFrame(std::shared_ptr<void> replaced);
}  // namespace single_detail

template <class T>
class Single {
 public:
  static T& Instance() {
    if (!_instance) _instance.reset(new T());
    return *_instance;
  }

  // Renews the instance. A restart clears singletons in the middle of a frame, while callers further up
  // may still hold the old one, so the old instance lives on until the end of the frame; callers re-read
  // Instance() to reach the new one.
  static void clear() {
    std::unique_ptr<T> replaced = std::move(_instance);
    _instance.reset(new T());
    if (replaced) single_detail::ReleaseAtEndOfFrame(std::shared_ptr<T>(std::move(replaced)));
  }

 protected:
  Single() = default;

 private:
  inline static std::unique_ptr<T> _instance;
};
