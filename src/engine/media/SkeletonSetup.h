// What the skeletal animation components share: their skeleton data, the skin they start in, and the
// set-up that turns the data into a skeleton. The headless runtime animates nothing; it keeps what a
// component was given so that callers and tests can read it.
#pragma once

#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/assets/SkeletonData.h"
#include "engine/media/AnimationState.h"

namespace engine {

class SkeletonSetup {
 public:
  // Builds the skeleton from the data. Empty data cannot be read as a skeleton: std::runtime_error.
  // Without overwrite, a skeleton already set up is kept. A new set-up starts a new, empty animation state.
  void Initialize(bool overwrite);
  // Drops the set-up skeleton and its state; the data stays.
  void Clear() {
    initialized_ = false;
    state_.reset();
  }
  // Null until the skeleton is set up.
  AnimationState* State() const { return state_.get(); }
  // Set up from data that is still loaded.
  bool IsValid() const { return initialized_ && skeletonDataAsset; }
  // How many times a skeleton was set up.
  int SetUps() const { return setUps_; }

  Ref<SkeletonData> skeletonDataAsset;
  std::string initialSkinName;
  float timeScale = 1;

 private:
  std::unique_ptr<AnimationState> state_;
  bool initialized_ = false;
  int setUps_ = 0;
};

}  // namespace engine
