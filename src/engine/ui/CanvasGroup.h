// Fades a UI subtree and switches its interaction off as one: the node's own groups and those of its
// ancestors combine, up to a group that ignores its parents.
#pragma once

#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;
class Node;

class CanvasGroup : public RectComponent {
  KEEL_COMPONENT(CanvasGroup, RectComponent)

 public:
  static void DescribeFields(FieldList& fields);

  // What the groups from a node up to the first group that ignores its parents make of it.
  struct Effect {
    float alpha = 1;  // the product of the groups' alphas
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // Disabled groups take no part; groups on inactive nodes do, so the answer holds before activation.
  static Effect EffectOn(const Node& node);

  float Alpha() const { return alpha_; }
  // Clamped to [0, 1]; NaN becomes 0.
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

 protected:
  // Values read from a file skip the setters, so the alpha is clamped here.
  void OnWake() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
