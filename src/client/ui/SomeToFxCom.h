// Flies `count` copies of a template from a point: each bursts out to a random spot near it, then, a
// little before that ends, flies to the target. Copies are made once and reused by later plays.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class SomeToFxCom : public engine::Component {
  KEEL_COMPONENT(SomeToFxCom, engine::Component)

 public:
  SomeToFxCom();
  static void DescribeFields(engine::FieldList& fields);

  void Play(engine::Transform* init_pos);

  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Node> tmp;
  engine::Ref<engine::Transform> parent;
  int count = 1;
  float min = -10;
  float max = 10;
  float min_time1 = 0.5f;
  float max_time1 = 2;
  float duration_time1 = 2;
  float duration_time2 = 2;
  float detal_time = 0.5f;
  std::vector<engine::Ref<engine::Transform>> list;
  std::vector<engine::Ref<engine::Transform>> list_root;
  engine::Ease ease_move1 = engine::Ease::InCubic;
  engine::Ease ease_move2 = engine::Ease::InCubic;
  engine::Ease ease_move3 = engine::Ease::InCubic;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(SomeToFxCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_Play, void(SomeToFxCom*, engine::Transform*));

 private:
  // Copies whose holder or copy was destroyed are dropped.
  void DropDestroyedCopies();
  void FlyToTarget();
};

void RegisterSomeToFxComBindings(script::Binder& binder);
