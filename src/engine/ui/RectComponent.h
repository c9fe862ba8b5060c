// Base of the UI components: they live on rect nodes, so a node that gets one becomes a rect node.
#pragma once

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class RectComponent : public Component {
  KEEL_COMPONENT(RectComponent, Component)

 public:
  // Turns the node into a rect node first when it is not one yet, so that a component added to an
  // inactive (not yet woken) node can be laid out all the same.
  RectTransform& GetRectTransform() const;

 protected:
  RectComponent() = default;
  // Overrides call this first.
  void OnWake() override;
};

}  // namespace engine
