// The root of a UI tree, or a nested canvas inside one: which sorting layer and order it draws in.
#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;

class Canvas : public RectComponent {
  KEEL_COMPONENT(Canvas, RectComponent)

 public:
  // Overlay: canvas units are screen pixels divided by the scale factor, world points are screen points.
  // Camera: the canvas fills its camera's view at PlaneDistance in front of it (an overlay without one).
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

  static void DescribeFields(FieldList& fields);

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  // Null for an overlay canvas, or a camera canvas without its camera.
  Camera* WorldCamera() const {
    return renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
  }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }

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
  // The outermost canvas above this one, or this one.
  Canvas& RootCanvas();
  // A root canvas takes the screen's size and place for its render mode (when it is enabled and at every
  // canvas update); nested canvases keep their rects.
  void DriveRootRect();

 protected:
  // Values read from a file skip the setters; a layer missing from the table falls back to "Default".
  void OnWake() override;
  void OnEnable() override;

 private:
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
};

}  // namespace engine
