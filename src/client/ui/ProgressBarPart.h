// A plain part that sets an image's fill from a value and a maximum; components and scripts hold it.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ProgressBarPart {
 public:
  ProgressBarPart();

  // A maximum of 0 or less is logged and keeps the fill at 0 until a proper one is set.
  void Init(float cur, float max);
  void UpdateValue(float cur);

  bool valid = false;
  engine::Ref<engine::Image> image;
  float max_value = 0;
  float cur_value = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ProgressBarPart*));
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(ProgressBarPart*, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateValue, void(ProgressBarPart*, float));
};

void RegisterProgressBarPartBindings(script::Binder& binder);
