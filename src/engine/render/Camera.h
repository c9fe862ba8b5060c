// An orthographic camera: what a camera-space canvas is drawn through and how screen points (pixels,
// (0, 0) at the bottom-left) map to world points and back. It looks along its node's forward axis and
// shows OrthographicSize world units above and below its centre.
#pragma once

#include "engine/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class FieldList;

class Camera : public Component {
  KEEL_COMPONENT(Camera, Component)

 public:
  static void DescribeFields(FieldList& fields);

  float OrthographicSize() const { return orthographicSize_; }
  // Sizes that are not positive are refused (logged).
  bool SetOrthographicSize(float size);
  // The whole screen, in pixels.
  Rect PixelRect() const;
  // World units per screen pixel.
  float UnitsPerPixel() const;

  // A screen point's z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;

 private:
  float orthographicSize_ = 5;
};

}  // namespace engine
