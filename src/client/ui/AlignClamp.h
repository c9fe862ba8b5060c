// Places a popup rect beside a target: it opens from the target towards the middle of its parent (the
// safe zone) and is then pushed back inside the parent where it sticks out.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/math/Vector2.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class AlignClamp : public engine::Component {
  KEEL_COMPONENT(AlignClamp, engine::Component)

 public:
  AlignClamp();

  void AlignWith(engine::RectTransform* target);
  void Align();
  // Moves the rect inside the safe zone; the shift it made.
  engine::Vector2 Clamp();
  // The target's position in the safe zone, from the zone's centre.
  engine::Vector2 CheckQuadrant();
  engine::Vector2 Quadrant2Pivot();

  engine::Ref<engine::RectTransform> _target;
  engine::Ref<engine::RectTransform> _safeZone;
  engine::Ref<engine::RectTransform> _rectTransform;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(AlignClamp*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(AlignClamp*));
  KEEL_HOTFIX_SLOT(Hotfix0_AlignWith, void(AlignClamp*, engine::RectTransform*));
  KEEL_HOTFIX_SLOT(Hotfix0_Align, void(AlignClamp*));
  KEEL_HOTFIX_SLOT(Hotfix0_Clamp, engine::Vector2(AlignClamp*));
  KEEL_HOTFIX_SLOT(Hotfix0_CheckQuadrant, engine::Vector2(AlignClamp*));
  KEEL_HOTFIX_SLOT(Hotfix0_Quadrant2Pivot, engine::Vector2(AlignClamp*));

 protected:
  void OnWake() override;
};

void RegisterAlignClampBindings(script::Binder& binder);
