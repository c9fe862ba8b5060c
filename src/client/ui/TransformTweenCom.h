// Two positions a screen designer sets for the scripts' own tweens; no behaviour of its own.
#pragma once

#include "engine/Component.h"
#include "engine/math/Vector3.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class TransformTweenCom : public engine::Component {
  KEEL_COMPONENT(TransformTweenCom, engine::Component)

 public:
  TransformTweenCom();
  static void DescribeFields(engine::FieldList& fields);

  engine::Vector3 begin_pos;
  engine::Vector3 end_pos;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TransformTweenCom*));
};

void RegisterTransformTweenComBindings(script::Binder& binder);
