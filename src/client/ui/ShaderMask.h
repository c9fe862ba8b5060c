// Clips the particle materials of its subtree to its own rectangle: every renderer's own materials take
// the clipping shader and the rect's world bounds ("_MinX", "_MinY", "_MaxX", "_MaxY"). The bounds are
// handed out by Init only; a rect that moves later keeps the old clip until Init runs again.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class ShaderMask : public engine::Component {
  KEEL_COMPONENT(ShaderMask, engine::Component)

 public:
  // The clipping shader used when none is set.
  static constexpr const char* kClipShader = "Particles/NewAdditive";

  ShaderMask();
  static void DescribeFields(engine::FieldList& fields);

  // Without the clipping shader (none set and none loaded by that name) the materials keep their shaders,
  // logged, and still get the bounds.
  void Init();
  // `m` gets the rect's world bounds; `target` is not used.
  void ChangeRect(engine::Material* m, engine::Transform* target);

  engine::Ref<engine::Shader> newShader;
  float minX = 0;
  float minY = 0;
  float maxX = 0;
  float maxY = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ShaderMask*));
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(ShaderMask*));
  KEEL_HOTFIX_SLOT(Hotfix0_ChangeRect, void(ShaderMask*, engine::Material*, engine::Transform*));
};

void RegisterShaderMaskBindings(script::Binder& binder);
