// The UI variant of a skeletal animation: a graphic on a rect node with the same data, skin, time scale
// and state as SkeletonAnimation. It draws the plain quad of a graphic in its colour.
#pragma once

#include "engine/anim/SkeletonState.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FieldList;

class SkeletonGraphic : public Graphic, public SkeletonRecord {
  KEEL_COMPONENT(SkeletonGraphic, Graphic)

 public:
  static void DescribeFields(FieldList& fields);

 protected:
  void OnWake() override;
};

}  // namespace engine
