/*
 * Enabling sets the time of the next change and, with breset on, rewinds to the first sprite. Each
 * update that reaches that time shows the sprite at cur_index and moves the index on.
 */
#include "client/ui/FrameAnimation.h"

#include "engine/Fields.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(FrameAnimation, "FrameAnimation")
KEEL_REGISTER_HOTFIX(FrameAnimation, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(FrameAnimation, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(FrameAnimation, Hotfix0_OnUpdate);

FrameAnimation::FrameAnimation() {
  KEEL_HOTFIX_CTOR(FrameAnimation, c_Hotfix0_ctor);
}

void FrameAnimation::DescribeFields(engine::FieldList& fields) {
  fields.Add("image", &FrameAnimation::image);
  fields.Add("cur_index", &FrameAnimation::cur_index);
  fields.Add("breset", &FrameAnimation::breset);
  fields.Add("interval_time", &FrameAnimation::interval_time);
}

void FrameAnimation::OnEnable() {
  KEEL_HOTFIX(FrameAnimation, Hotfix0_OnEnable);
  next_time = static_cast<float>(GetWorld().GetTime().time) + interval_time;
  if (breset) cur_index = 0;
}

void FrameAnimation::OnUpdate() {
  KEEL_HOTFIX(FrameAnimation, Hotfix0_OnUpdate);
  const float now = static_cast<float>(GetWorld().GetTime().time);
  if (now < next_time) return;
  // Counted from now and not from the time that was due, so after a long frame the animation runs
  // late and skips no sprites.
  next_time = now + interval_time;
  if (list.empty()) return;
  // Wrapped just before use: the index may rest one past the end between updates, and an outside
  // value beyond the list restarts at 0.
  if (cur_index < 0 || cur_index >= static_cast<int>(list.size())) cur_index = 0;
  if (image) image->SetSprite(list[static_cast<std::size_t>(cur_index)]);
  ++cur_index;
}
