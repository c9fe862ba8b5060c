// A touch effect: wherever the primary pointer button goes down on the screen, the effect node moves to
// that point and its particle system plays. The effect draws in its canvas's sorting layer at
// `orderInLayer`.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class ClickEffect : public engine::Component {
  KEEL_COMPONENT(ClickEffect, engine::Component)

 public:
  ClickEffect();
  static void DescribeFields(engine::FieldList& fields);

  engine::Ref<engine::Transform> effect;
  int orderInLayer = 0;
  engine::Ref<engine::ParticleSystem> _particle;
  // Null on an overlay canvas, whose screen points are its world points.
  engine::Ref<engine::Camera> _camera;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ClickEffect*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(ClickEffect*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(ClickEffect*));

 protected:
  void OnWake() override;
  void OnUpdate() override;
};

void RegisterClickEffectBindings(script::Binder& binder);
