/*
 * Converts between screen pixels and world points for an orthographic view. Both conversions take
 * their scale from UnitsPerPixel, measure from the middle of the screen, and use the node's
 * position and rotation but not its scale.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Camera, "engine.Camera");

void Camera::DescribeFields(FieldList& fields) {
  fields.Add("orthographicSize", &Camera::orthographicSize_);
}

bool Camera::SetOrthographicSize(float size) {
  // Written as !(size > 0) so that NaN is refused too; infinity needs the second test.
  if (!(size > 0) || !std::isfinite(size)) {
    base::Log::Error("Camera", "node '{0}': the orthographic size {1} is not positive", GetNode().Name(),
                     size);
    return false;
  }
  orthographicSize_ = size;
  return true;
}

Rect Camera::PixelRect() const {
  const PlatformFacts& facts = GetWorld().App().Facts();
  return Rect{0, 0, static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};
}

float Camera::UnitsPerPixel() const {
  const float height = PixelRect().height;
  // The screen height covers twice the size: with size 5 and 1000 pixels, one pixel is 0.01 units.
  // Without a height the result is 0.
  return height > 0 ? 2 * orthographicSize_ / height : 0;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Rect pixels = PixelRect();
  const float unit = UnitsPerPixel();
  const Vector3 local{(screen.x - pixels.width / 2) * unit, (screen.y - pixels.height / 2) * unit, screen.z};
  const Transform& t = GetNode().GetTransform();
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Rect pixels = PixelRect();
  const float unit = UnitsPerPixel();
  const Transform& t = GetNode().GetTransform();
  const Vector3 local = t.Rotation().Inverse() * (world - t.Position());
  // A zero unit cannot be divided by, so the point lands mid-screen and keeps its depth.
  if (unit <= 0) return Vector3{pixels.width / 2, pixels.height / 2, local.z};
  return Vector3{local.x / unit + pixels.width / 2, local.y / unit + pixels.height / 2, local.z};
}

}  // namespace engine
