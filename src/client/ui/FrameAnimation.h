// A sprite flip-book: shows the next sprite of its list on its image every interval of game time,
// looping without end, the first one interval after it is enabled.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class FrameAnimation : public engine::Component {
  KEEL_COMPONENT(FrameAnimation, engine::Component)

 public:
  FrameAnimation();
  static void DescribeFields(engine::FieldList& fields);

  engine::Ref<engine::Image> image;
  std::vector<engine::Ref<engine::Sprite>> list;
  int cur_index = 0;
  bool breset = false;
  float interval_time = 0.03f;
  float next_time = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(FrameAnimation*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(FrameAnimation*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(FrameAnimation*));

 protected:
  void OnEnable() override;
  void OnUpdate() override;
};

void RegisterFrameAnimationBindings(script::Binder& binder);
