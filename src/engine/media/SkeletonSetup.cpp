/*
 * Checks a component's skeleton data, then starts a fresh animation state for it.
 */
#include "engine/media/SkeletonSetup.h"

#include <stdexcept>

namespace engine {

void SkeletonSetup::Initialize(bool overwrite) {
  if (initialized_ && !overwrite) return;
  if (!skeletonDataAsset) {
    Clear();
    return;
  }
  // The throw comes before any member changes, so an earlier set-up survives it.
  if (skeletonDataAsset->Bytes().empty()) {
    throw std::runtime_error("the skeleton data '" + skeletonDataAsset->Name() + "' is empty");
  }
  initialized_ = true;
  state_ = std::make_unique<AnimationState>();
  ++setUps_;
}

}  // namespace engine
