// Screen points against rects: whether a rect contains a screen point and where a screen point lies in a
// rect's plane, seen through a camera (null: an overlay canvas, where screen points are world points).
#pragma once

#include "engine/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

class RectTransformUtility {
 public:
  static Vector3 WorldToScreenPoint(const Camera* camera, const Vector3& world);
  // False when the rect's plane is edge-on to the view or its transform has no inverse along an axis.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const Camera* camera, Vector3& world);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                 const Camera* camera, Vector2& local);
  // Edges included.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
};

}  // namespace engine
