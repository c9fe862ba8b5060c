/*
 * Gives scripts the image, the timing and the position of the flip-book. The sprite list is not
 * among the bound fields.
 */
#include "client/ui/FrameAnimation.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterFrameAnimationBindings(script::Binder& binder) {
  script::Class<FrameAnimation>(binder, "FrameAnimation")
      .Base<engine::Component>()
      .Field("image", &FrameAnimation::image)
      .Field("cur_index", &FrameAnimation::cur_index)
      .Field("breset", &FrameAnimation::breset)
      .Field("interval_time", &FrameAnimation::interval_time)
      .Field("next_time", &FrameAnimation::next_time);
}
