/*
 * Exposes the inherited skeleton fields and, on waking, builds the animation state after the
 * graphic's own wake.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/Fields.h"
#include "engine/bundles/AssetReference.h"

namespace engine {

KEEL_REGISTER_COMPONENT(SkeletonGraphic, "engine.Skeleton.SkeletonGraphic");

void SkeletonGraphic::DescribeFields(FieldList& fields) {
  fields.Add<SkeletonGraphic, Ref<SkeletonData>>("skeletonDataAsset", &SkeletonGraphic::skeletonDataAsset)
      .Add<SkeletonGraphic, std::string>("initialSkinName", &SkeletonGraphic::initialSkinName)
      .Add<SkeletonGraphic, float>("timeScale", &SkeletonGraphic::timeScale);
}

void SkeletonGraphic::OnWake() {
  Super::OnWake();
  // Passing false keeps a state that was built before the wake, with its tracks and handlers.
  Initialize(false);
}

}  // namespace engine
