/*
 * Registers the two skeleton components with the script binder: one on top of Component, the other
 * on top of Graphic. They offer the same two members.
 */
#include "engine/Component.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterSkeletonBindings(Binder& binder) {
  using engine::SkeletonAnimation;
  using engine::SkeletonGraphic;
  // initialSkinName is bound as a field, so a script write just stores the value and runs no
  // setter.
  Class<SkeletonAnimation>(binder, "engine.SkeletonAnimation")
      .Base<engine::Component>()
      .Field("initialSkinName", &SkeletonAnimation::initialSkinName)
      .Method("IsValid", [](const SkeletonAnimation& animation) { return animation.IsValid(); });
  Class<SkeletonGraphic>(binder, "engine.UI.SkeletonGraphic")
      .Base<engine::Graphic>()
      .Field("initialSkinName", &SkeletonGraphic::initialSkinName)
      .Method("IsValid", [](const SkeletonGraphic& graphic) { return graphic.IsValid(); });
}

}  // namespace script
