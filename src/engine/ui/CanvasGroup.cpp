/*
 * Combines the canvas groups that bear on a node by walking from it up to the root. Alphas
 * multiply, while one group that says no is enough to switch interaction or raycasts off.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/math/Scalar.h"

namespace engine {

KEEL_REGISTER_COMPONENT(CanvasGroup, "engine.UI.CanvasGroup");

void CanvasGroup::DescribeFields(FieldList& fields) {
  fields.Add("alpha", &CanvasGroup::alpha_)
      .Add("interactable", &CanvasGroup::interactable_)
      .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

void CanvasGroup::OnWake() {
  Super::OnWake();
  // Stores the field back through the setter for its clamp.
  SetAlpha(alpha_);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const Node& node) {
  Effect effect;
  // With alpha 0.5 on the node and 0.5 on its parent the result is 0.25; if the node's group
  // ignores its parents, the walk ends there with 0.5.
  for (const Node* n = &node; n; n = n->Parent()) {
    bool lastLevel = false;
    for (const auto& component : n->Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (!group || !group->Enabled()) continue;
      effect.alpha *= group->alpha_;
      effect.interactable = effect.interactable && group->interactable_;
      effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts_;
      // The other groups on the same node still count: ignoring parents stops at the node, not the group.
      lastLevel = lastLevel || group->ignoreParentGroups_;
    }
    if (lastLevel) break;
  }
  return effect;
}

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = Clamp01(alpha);
}

}  // namespace engine
