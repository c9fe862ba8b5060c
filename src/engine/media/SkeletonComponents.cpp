/*
 * Registers the two skeletal animation components and describes their fields. Both hand over to
 * one template, so they expose the same three set-up members.
 */
#include "engine/Fields.h"
#include "engine/bundles/AssetReference.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonGraphic.h"

namespace engine {

KEEL_REGISTER_COMPONENT(SkeletonAnimation, "engine.SkeletonAnimation");
KEEL_REGISTER_COMPONENT(SkeletonGraphic, "engine.UI.SkeletonGraphic");

namespace {

// The set-up's members, as fields of the component that carries it.
template <class C>
void AddSetUpFields(FieldList& fields) {
  // The members belong to SkeletonSetup, so &C::member has that class's type; naming C and the
  // field type explicitly turns it into a pointer to a member of C.
  fields.Add<C, Ref<SkeletonData>>("skeletonDataAsset", &C::skeletonDataAsset)
      .template Add<C, std::string>("initialSkinName", &C::initialSkinName)
      .template Add<C, float>("timeScale", &C::timeScale);
}

}  // namespace

void SkeletonAnimation::DescribeFields(FieldList& fields) {
  AddSetUpFields<SkeletonAnimation>(fields);
}

void SkeletonGraphic::DescribeFields(FieldList& fields) {
  AddSetUpFields<SkeletonGraphic>(fields);
}

}  // namespace engine
