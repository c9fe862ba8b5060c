// Clips what its descendants draw to its rect, and draws its own graphic only when asked to. The clip is
// the rect's screen bounds: a sprite's transparent parts do not clip.
#pragma once

#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;

class Mask : public RectComponent {
  KEEL_COMPONENT(Mask, RectComponent)

 public:
  static void DescribeFields(FieldList& fields);

  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
