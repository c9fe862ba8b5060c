/*
 * Prepares the effect's sorting on wake and then polls the pointer on each update, moving the
 * effect and playing the particles on a press. The particle system and camera are looked up once,
 * in OnWake, and reused afterwards.
 */
#include "client/ui/ClickEffect.h"

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "client/ui/UIUtil.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ClickEffect, "ClickEffect")
KEEL_REGISTER_HOTFIX(ClickEffect, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ClickEffect, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(ClickEffect, Hotfix0_OnUpdate);

ClickEffect::ClickEffect() {
  KEEL_HOTFIX_CTOR(ClickEffect, c_Hotfix0_ctor);
}

void ClickEffect::DescribeFields(engine::FieldList& fields) {
  fields.Add("effect", &ClickEffect::effect).Add("orderInLayer", &ClickEffect::orderInLayer);
}

void ClickEffect::OnWake() {
  KEEL_HOTFIX(ClickEffect, Hotfix0_OnWake);
  _particle = GetNode().GetComponentInChildren<engine::ParticleSystem>(true);
  engine::Canvas* canvas = GetNode().GetComponentInParent<engine::Canvas>();
  if (canvas) _camera = canvas->WorldCamera();
  if (!effect) {
    base::Log::Error("ClickEffect", "{0} has no effect to show", ExpandTransform::GetPath(&GetTransform()));
    return;
  }
  // The layer name comes from the canvas, so it is set only when there is one, while the order
  // applies either way.
  if (canvas) UIUtil::SetRenderLayer(effect.Get(), canvas->SortingLayerName(), true);
  UIUtil::SetRenderOrder(effect.Get(), orderInLayer, true);
}

void ClickEffect::OnUpdate() {
  KEEL_HOTFIX(ClickEffect, Hotfix0_OnUpdate);
  const engine::EventSystem& input = engine::EventSystem::Of(GetWorld());
  // True only in the frame of the press, so holding the button does not restart the effect.
  if (!effect || !input.ButtonWentDownThisFrame()) return;
  const engine::Vector2 pointer = input.PointerPosition();
  const engine::Vector3 screen{pointer.x, pointer.y, 0};
  // With a camera the screen point is converted to world space; without one it is used unchanged.
  effect->SetPosition(_camera ? _camera->ScreenToWorldPoint(screen) : screen);
  if (_particle) _particle->Play();
}
