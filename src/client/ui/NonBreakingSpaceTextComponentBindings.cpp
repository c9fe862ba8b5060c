/*
 * Exposes the space replacer to scripts. The replacement string is a static property with a getter
 * alone. Writing false to valid after waking does not stop the replacing, since fun does not test
 * it; UnregisterDirtyVerticesCallback does.
 */
#include "client/ui/NonBreakingSpaceTextComponent.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterNonBreakingSpaceTextComponentBindings(script::Binder& binder) {
  script::Class<NonBreakingSpaceTextComponent>(binder, "NonBreakingSpaceTextComponent")
      .Base<engine::Component>()
      .StaticProperty("no_breaking_space", [] { return NonBreakingSpaceTextComponent::no_breaking_space; })
      .Field("text", &NonBreakingSpaceTextComponent::text)
      .Field("valid", &NonBreakingSpaceTextComponent::valid)
      .Method("fun", &NonBreakingSpaceTextComponent::fun)
      .Method("UnregisterDirtyVerticesCallback",
              &NonBreakingSpaceTextComponent::UnregisterDirtyVerticesCallback);
}
