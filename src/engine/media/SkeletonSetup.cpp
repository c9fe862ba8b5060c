#include "engine/media/SkeletonSetup.h"

#include <stdexcept>

namespace engine {

void SkeletonSetup::Initialize(bool overwrite) {
  if (initialized_ && !overwrite) return;
  if (!skeletonDataAsset) {
    initialized_ = false;
    return;
  }
  if (skeletonDataAsset->Bytes().empty()) {
    throw std::runtime_error("the skeleton data '" + skeletonDataAsset->Name() + "' is empty");
  }
  initialized_ = true;
  ++setUps_;
}

}  // namespace engine
