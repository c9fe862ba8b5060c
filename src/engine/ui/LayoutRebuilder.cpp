/*
 * Runs four recursive walks over the subtree, two for each axis, and leaves out inactive nodes
 * together with everything below them.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {

// The layout interfaces are found by a dynamic cast across from the component, and disabled
// components are passed over.
template <class T, class F>
void Each(Node& node, F&& f) {
  for (const auto& component : node.Components()) {
    if (auto* t = dynamic_cast<T*>(component.get()); t && component->IsActiveAndEnabled()) f(*t);
  }
}

void AskSizes(Node& node, bool horizontal) {
  if (!node.ActiveInHierarchy()) return;
  // Children go first so that a parent can total up sizes that are already current.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) AskSizes(*node.Child(i), horizontal);
  Each<ILayoutElement>(node, [horizontal](ILayoutElement& e) {
    if (horizontal) {
      e.CalculateLayoutInputHorizontal();
    } else {
      e.CalculateLayoutInputVertical();
    }
  });
}

void SetSizes(Node& node, bool horizontal) {
  if (!node.ActiveInHierarchy()) return;
  const auto set = [horizontal](ILayoutController& c) {
    if (horizontal) {
      c.SetLayoutHorizontal();
    } else {
      c.SetLayoutVertical();
    }
  };
  // The fitter settles the node's own size before a group divides it among the children. The
  // second pass leaves fitters out, as they are controllers too and would run twice.
  Each<ContentSizeFitter>(node, set);
  Each<ILayoutController>(node, [&](ILayoutController& c) {
    if (!dynamic_cast<ContentSizeFitter*>(&c)) set(c);
  });
  for (std::size_t i = 0; i < node.ChildCount(); ++i) SetSizes(*node.Child(i), horizontal);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  Node& node = root.GetNode();
  AskSizes(node, true);
  SetSizes(node, true);
  AskSizes(node, false);
  SetSizes(node, false);
}

}  // namespace engine
