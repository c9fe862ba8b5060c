/*
 * Opens the reveal to scripts, wrapping the tween handle that Play returns so that a script can
 * hold on to it.
 */
#include <memory>

#include "client/ui/TextureSampleAnim.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterTextureSampleAnimBindings(script::Binder& binder) {
  script::Class<TextureSampleAnim>(binder, "TextureSampleAnim")
      .Base<engine::Component>()
      .Method("Play",
              [](TextureSampleAnim& anim, float duration) {
                engine::TweenHandle tween = anim.Play(duration);
                // Play's failure result, an inactive handle, becomes a null pointer, so a script
                // can test for that alone.
                return tween.IsActive() ? std::make_shared<engine::TweenHandle>(tween) : nullptr;
              })
      .Method("ResetMaterial", &TextureSampleAnim::ResetMaterial);
}
