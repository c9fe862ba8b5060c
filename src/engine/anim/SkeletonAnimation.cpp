/*
 * Registers the component and exposes three fields that it inherits from SkeletonRecord.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/Fields.h"
#include "engine/bundles/AssetReference.h"

namespace engine {

KEEL_REGISTER_COMPONENT(SkeletonAnimation, "engine.Skeleton.SkeletonAnimation");

void SkeletonAnimation::DescribeFields(FieldList& fields) {
  // The owner type is spelled out because a pointer to an inherited member has the base's type, so
  // deduction would yield SkeletonRecord.
  fields.Add<SkeletonAnimation, Ref<SkeletonData>>("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset)
      .Add<SkeletonAnimation, std::string>("initialSkinName", &SkeletonAnimation::initialSkinName)
      .Add<SkeletonAnimation, float>("timeScale", &SkeletonAnimation::timeScale);
}

}  // namespace engine
