// Scales listed nodes when it wakes: to the design height and the screen's aspect (IsExtend), or so that
// the 1280 x 720 design rectangle covers the whole screen.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class ScreenRatio : public engine::Component {
  KEEL_COMPONENT(ScreenRatio, engine::Component)

 public:
  ScreenRatio();
  static void DescribeFields(engine::FieldList& fields);

  bool IsExtend = true;
  std::vector<engine::Ref<engine::Transform>> list;
  float width = 1280;
  float height = 720;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ScreenRatio*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(ScreenRatio*));

 protected:
  void OnWake() override;
};

void RegisterScreenRatioBindings(script::Binder& binder);
