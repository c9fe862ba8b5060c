/*
 * The point tests build on one another: containment asks for the local point, which asks for the
 * world point where the view ray meets the rect's plane. A failure at one stage makes the later
 * ones return false, so callers must check the result before using the output point.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/render/Camera.h"

namespace engine {

Vector3 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  return camera ? camera->WorldToScreenPoint(world) : world;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
  // An orthographic view: the ray through the screen point runs along the camera's forward axis.
  const Vector3 origin =
      camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
  const Vector3 direction =
      camera ? camera->GetNode().GetTransform().Rotation() * Vector3{0, 0, 1} : Vector3{0, 0, 1};
  const Vector3 normal = rect.Rotation() * Vector3{0, 0, 1};
  // The cosine of the angle between ray and normal. Near zero the ray runs along the plane and the
  // division below would blow up; the sign is not tested, so a rect seen from behind is hit too.
  const float facing = Vector3::Dot(direction, normal);
  if (std::abs(facing) < 1e-6f) return false;
  // Distance along the ray to the plane: from z 0 towards a plane at z 5, facing 1 gives t = 5. A
  // negative t is accepted, so a plane behind the origin counts as well.
  const float t = Vector3::Dot(rect.Position() - origin, normal) / facing;
  world = origin + direction * t;
  return std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  const Vector3 scale = rect.LossyScale();
  // A rect flattened to zero width or height has no local point to map back to.
  if (scale.x == 0 || scale.y == 0) return false;
  const Vector3 p = rect.InverseTransformPoint(world);
  local = Vector2{p.x, p.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  // Comparing in local space lets the plain edge tests hold for rotated and scaled rects.
  const Rect r = rect.LocalRect();
  return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace engine
