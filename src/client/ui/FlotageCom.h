// Bobs its rect up and down around its starting height, slower towards either end; the steps are per
// frame, not per second.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class FlotageCom : public engine::Component {
  KEEL_COMPONENT(FlotageCom, engine::Component)

 public:
  FlotageCom();
  static void DescribeFields(engine::FieldList& fields);

  float Speed = 0.4f;
  float Range = 8;
  float MoveDis = 0;
  bool IsUp = true;
  float CurrtSpeed = 0;
  engine::Ref<engine::RectTransform> ThisRectTran;
  float oldY = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(FlotageCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(FlotageCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(FlotageCom*));

 protected:
  void OnWake() override;
  void OnUpdate() override;
};

void RegisterFlotageComBindings(script::Binder& binder);
