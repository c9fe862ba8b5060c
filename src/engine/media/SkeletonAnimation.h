// A skeletal animation in the scene (outside the UI): its skeleton set-up and animation state.
#pragma once

#include "engine/Component.h"
#include "engine/media/SkeletonSetup.h"

namespace engine {

class FieldList;

class SkeletonAnimation : public Component, public SkeletonSetup {
  KEEL_COMPONENT(SkeletonAnimation, Component)

 public:
  static void DescribeFields(FieldList& fields);

  // Drops the animation state together with the skeleton.
  void ClearState() { Clear(); }
};

}  // namespace engine
