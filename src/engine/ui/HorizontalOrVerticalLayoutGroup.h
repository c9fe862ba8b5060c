// Places the children in a row or a column with spacing: each child gets its minimum, its preferred size or
// more as the room allows, and any room beyond the preferred sizes goes to flexible children.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class FieldList;

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  KEEL_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  static void DescribeFields(FieldList& fields);

  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  // With control, the group sets the children's sizes along that axis; without, only their places.
  bool ChildControlWidth() const { return childControlWidth_; }
  bool ChildControlHeight() const { return childControlHeight_; }
  void SetChildControlWidth(bool value) { childControlWidth_ = value; }
  void SetChildControlHeight(bool value) { childControlHeight_ = value; }
  // Every child is at least 1 flexible along that axis.
  bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
  bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
  void SetChildForceExpandWidth(bool value) { childForceExpandWidth_ = value; }
  void SetChildForceExpandHeight(bool value) { childForceExpandHeight_ = value; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes SizesOf(const RectTransform& child, int axis) const;
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

  bool isVertical_;
  float spacing_ = 0;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
};

}  // namespace engine
