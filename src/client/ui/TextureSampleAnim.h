// Reveals its image through a cut-off material: the material's "_Cutoff" runs from 0 to 1.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/Material.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class TextureSampleAnim : public engine::Component {
  KEEL_COMPONENT(TextureSampleAnim, engine::Component)

 public:
  static constexpr const char* kCutoff = "_Cutoff";

  TextureSampleAnim();

  // Gives the image the material at cut-off 0 and tweens the cut-off to 1; an inactive handle
  // (logged) without an image or a material.
  engine::TweenHandle Play(float duration);
  // The image goes back to its default material.
  void ResetMaterial();

  engine::Ref<engine::Material> material;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TextureSampleAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(TextureSampleAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_Play, engine::TweenHandle(TextureSampleAnim*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_ResetMaterial, void(TextureSampleAnim*));

 protected:
  void OnWake() override;

 private:
  engine::Ref<engine::Image> _image;
};

void RegisterTextureSampleAnimBindings(script::Binder& binder);
