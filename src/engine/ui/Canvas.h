// The root of a UI tree, or a nested canvas inside one: which sorting layer and order it draws in.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;

class Canvas : public RectComponent {
  KEEL_COMPONENT(Canvas, RectComponent)

 public:
  static void DescribeFields(FieldList& fields);

  int SortingLayerId() const { return sortingLayerId_; }
  std::string SortingLayerName() const;
  // A layer missing from SortingLayers is refused (logged) and the canvas keeps its layer.
  bool SetSortingLayerId(int id);
  bool SetSortingLayerName(std::string_view name);

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas sorts on its own only with this set; otherwise it draws as part of its parent.
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // Pixels per canvas unit (the canvas scaler sets it); texts draw their glyphs at this resolution.
  float ScaleFactor() const { return scaleFactor_; }
  // Values that are not positive or finite are refused (logged).
  bool SetScaleFactor(float factor);

  // No canvas on any ancestor node, enabled or not.
  bool IsRootCanvas() const;

 protected:
  // Values read from a file skip the setters; a layer missing from the table falls back to "Default".
  void OnWake() override;

 private:
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
};

}  // namespace engine
