/*
 * Waking copies the image's colour; each update moves the alpha of that copy, turns at min or max
 * and writes the whole copy back. A colour set on the image by other code is therefore overwritten
 * while the blink runs.
 */
#include "client/ui/Glint.h"

#include "engine/Fields.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(Glint, "Glint")
KEEL_REGISTER_HOTFIX(Glint, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(Glint, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(Glint, Hotfix0_OnUpdate);

Glint::Glint() {
  KEEL_HOTFIX_CTOR(Glint, c_Hotfix0_ctor);
}

void Glint::DescribeFields(engine::FieldList& fields) {
  fields.Add("bvalid", &Glint::bvalid);
  fields.Add("image", &Glint::image);
  fields.Add("badd", &Glint::badd);
  fields.Add("speed", &Glint::speed);
  fields.Add("min", &Glint::min);
  fields.Add("max", &Glint::max);
}

void Glint::OnWake() {
  KEEL_HOTFIX(Glint, Hotfix0_OnWake);
  if (image) color = image->GetColor();
}

void Glint::OnUpdate() {
  KEEL_HOTFIX(Glint, Hotfix0_OnUpdate);
  if (!bvalid || !image) return;
  const float change = speed * static_cast<float>(GetWorld().GetTime().deltaTime);
  if (badd) {
    color.a += change;
    if (color.a >= max) {
      // Clamped at the turn so that a long frame cannot overshoot: from 0.8, a 0.1 second frame at
      // speed 0.7 reaches 0.87 and is held at 0.85.
      color.a = max;
      badd = false;
    }
  } else {
    color.a -= change;
    if (color.a <= min) {
      color.a = min;
      badd = true;
    }
  }
  image->SetColor(color);
}
