/*
 * Gives a button its press feedback by tweening the target's scale to down_size on pointer down
 * and to normal_size on pointer up. Both handlers go through ScaleTo, which keeps a single tween
 * at a time.
 */
#include "client/ui/ButtonCom.h"

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ButtonCom, "ButtonCom")
KEEL_REGISTER_HOTFIX(ButtonCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ButtonCom, Hotfix0_OnPointerUp);
KEEL_REGISTER_HOTFIX(ButtonCom, Hotfix0_OnPointerDown);

ButtonCom::ButtonCom() {
  KEEL_HOTFIX_CTOR(ButtonCom, c_Hotfix0_ctor);
}

void ButtonCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("normal_size", &ButtonCom::normal_size);
  fields.Add("down_size", &ButtonCom::down_size);
  fields.Add("target", &ButtonCom::target);
  fields.Add("time", &ButtonCom::time);
}

void ButtonCom::OnPointerUp(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(ButtonCom, Hotfix0_OnPointerUp, &eventData);
  ScaleTo(normal_size, "OnPointerUp");
}

void ButtonCom::OnPointerDown(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(ButtonCom, Hotfix0_OnPointerDown, &eventData);
  ScaleTo(down_size, "OnPointerDown");
}

void ButtonCom::ScaleTo(float size, const char* method) {
  // On a quick tap the release comes while the press is still shrinking or growing the target;
  // without the kill both tweens would drive the same scale.
  tween.Kill();
  tween = {};
  if (!target) {
    // The method name tells in the log which pointer event found no target.
    base::Log::Error("ButtonCom", "{0}: there is no target to scale on {1}", method,
                     ExpandTransform::GetPath(&GetTransform()));
    return;
  }
  // Scales all three axes alike, and time is the duration in both directions.
  tween = engine::Tweens::Scale(*target, {size, size, size}, time);
}
