// A skeletal animation in world space, as the client drives it: its data, skin, time scale and state
// (SkeletonState.h). It initialises itself on wake when it has data.
#pragma once

#include "engine/Component.h"
#include "engine/anim/SkeletonState.h"

namespace engine {

class FieldList;

class SkeletonAnimation : public Component, public SkeletonRecord {
  KEEL_COMPONENT(SkeletonAnimation, Component)

 public:
  static void DescribeFields(FieldList& fields);

 protected:
  void OnWake() override { Initialize(false); }
};

}  // namespace engine
