// What a rect tells layout groups and fitters about the size it wants along each axis.
#pragma once

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Recomputes the sizes below; layout calls it, children first, before reading them.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return 0; }
  virtual float PreferredWidth() const { return 0; }
  // -1: takes no part in that size (another element on the node may).
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return 0; }
  virtual float PreferredHeight() const { return 0; }
  virtual float FlexibleHeight() const { return -1; }
  // Among the elements of one node, the highest priority that gives a value wins.
  virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine
