// Scales its rect node by the screen's aspect when it wakes: (1280 / MakeHeight) x height / width.
#pragma once

#include "engine/Component.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class AdaptiveCom : public engine::Component {
  KEEL_COMPONENT(AdaptiveCom, engine::Component)

 public:
  AdaptiveCom();
  static void DescribeFields(engine::FieldList& fields);

  float MakeHeight = 1560;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(AdaptiveCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(AdaptiveCom*));

 protected:
  void OnWake() override;
};

void RegisterAdaptiveComBindings(script::Binder& binder);
