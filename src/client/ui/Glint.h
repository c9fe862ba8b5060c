// Blinks its image: the alpha rises and falls between min and max at `speed` per second of game time,
// keeping the colour the image had when the component woke.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class Glint : public engine::Component {
  KEEL_COMPONENT(Glint, engine::Component)

 public:
  Glint();
  static void DescribeFields(engine::FieldList& fields);

  bool bvalid = true;
  engine::Ref<engine::Image> image;
  // The colour captured on wake; its alpha is the blink's running alpha.
  engine::Color color;
  bool badd = true;
  float speed = 0.7f;
  float min = 0.15f;
  float max = 0.85f;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(Glint*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(Glint*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(Glint*));

 protected:
  void OnWake() override;
  void OnUpdate() override;
};

void RegisterGlintBindings(script::Binder& binder);
