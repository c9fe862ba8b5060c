/*
 * Registers the layout components with the script binder, from the shared LayoutGroup base down to
 * the horizontal, vertical and grid groups, then ContentSizeFitter and the static rebuild call.
 * Bases come before the classes that name them. Scripts set properties on a group or fitter and
 * can then ask LayoutRebuilder for an immediate layout of one rect.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectComponent.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

// The layout components and "lay out now" (engine.UI.LayoutRebuilder.ForceRebuildLayoutImmediate(rect)).
void RegisterLayoutGroupBindings(Binder& binder) {
  using namespace engine;
  using Group = HorizontalOrVerticalLayoutGroup;
  // The preferred sizes have getters and no setters, so they are results for scripts to read.
  Class<LayoutGroup>(binder, "engine.UI.LayoutGroup")
      .Base<RectComponent>()
      .Property("preferredWidth", &LayoutGroup::PreferredWidth)
      .Property("preferredHeight", &LayoutGroup::PreferredHeight);
  // This middle class holds the properties that the horizontal and vertical groups have in common,
  // so they are listed once.
  Class<Group>(binder, "engine.UI.HorizontalOrVerticalLayoutGroup")
      .Base<LayoutGroup>()
      .Property("spacing", &Group::Spacing, &Group::SetSpacing)
      .Property("childControlWidth", &Group::ChildControlWidth, &Group::SetChildControlWidth)
      .Property("childControlHeight", &Group::ChildControlHeight, &Group::SetChildControlHeight)
      .Property("childForceExpandWidth", &Group::ChildForceExpandWidth, &Group::SetChildForceExpandWidth)
      .Property("childForceExpandHeight", &Group::ChildForceExpandHeight, &Group::SetChildForceExpandHeight);
  // Adds no members of its own; what scripts use comes from the shared base above.
  Class<HorizontalLayoutGroup>(binder, "engine.UI.HorizontalLayoutGroup").Base<Group>();
  Class<VerticalLayoutGroup>(binder, "engine.UI.VerticalLayoutGroup").Base<Group>();
  // The grid derives directly from LayoutGroup, so it needs its own spacing entry and has none of
  // the child control or expand flags.
  Class<GridLayoutGroup>(binder, "engine.UI.GridLayoutGroup")
      .Base<LayoutGroup>()
      .Property("cellSize", &GridLayoutGroup::CellSize, &GridLayoutGroup::SetCellSize)
      .Property("spacing", &GridLayoutGroup::Spacing, &GridLayoutGroup::SetSpacing)
      .Property("constraintCount", &GridLayoutGroup::ConstraintCount, &GridLayoutGroup::SetConstraintCount);
  using Fit = ContentSizeFitter::FitMode;
  Class<ContentSizeFitter>(binder, "engine.UI.ContentSizeFitter")
      .Base<RectComponent>()
      .Enum<Fit>("FitMode", {{"Unconstrained", Fit::Unconstrained},
                             {"MinSize", Fit::MinSize},
                             {"PreferredSize", Fit::PreferredSize}})
      .Property("horizontalFit", &ContentSizeFitter::HorizontalFit, &ContentSizeFitter::SetHorizontalFit)
      .Property("verticalFit", &ContentSizeFitter::VerticalFit, &ContentSizeFitter::SetVerticalFit);
  // Has no base and no instance members here; scripts use it just as a holder for the static
  // function.
  Class<LayoutRebuilder>(binder, "engine.UI.LayoutRebuilder")
      .StaticFunction("ForceRebuildLayoutImmediate", [](RectTransform* rect) {
        // The C++ call takes a reference, so the pointer must be checked before it is
        // dereferenced. A null rect does nothing.
        if (rect) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
      });
}

}  // namespace script
