// A skeletal animation drawn inside the UI: a graphic with its skeleton set-up.
#pragma once

#include "engine/media/SkeletonSetup.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FieldList;

class SkeletonGraphic : public Graphic, public SkeletonSetup {
  KEEL_COMPONENT(SkeletonGraphic, Graphic)

 public:
  static void DescribeFields(FieldList& fields);
};

}  // namespace engine
