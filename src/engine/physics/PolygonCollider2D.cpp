/*
 * Answers hit tests by taking a world point into the node's local space and counting polygon edges
 * to one side of it. OverlapPoint deals with the collider's state and the transform, then leaves
 * the counting to ContainsLocal.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Transform.h"

namespace engine {

KEEL_REGISTER_COMPONENT(PolygonCollider2D, "engine.PolygonCollider2D");

void PolygonCollider2D::DescribeFields(FieldList& fields) {
  fields.Add("points", &PolygonCollider2D::points_);
  fields.Add("offset", &PolygonCollider2D::offset_);
}

bool PolygonCollider2D::OverlapPoint(const Vector3& world) const {
  if (!IsActiveAndEnabled()) return false;
  const Transform& transform = GetNode().GetTransform();
  const Vector3 scale = transform.LossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  const Vector3 local = transform.InverseTransformPoint(world);
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  return ContainsLocal({local.x, local.y});
}

bool PolygonCollider2D::ContainsLocal(Vector2 local) const {
  // Also keeps size() - 1 below from wrapping on an empty list.
  if (points_.size() < 3) return false;
  const Vector2 p = local - offset_;
  bool inside = false;
  for (std::size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
    const Vector2 a = points_[i];
    const Vector2 b = points_[j];
    // Crossings of a ray from p towards +x; each edge counts its lower end only, so a vertex on the ray
    // is crossed once.
    if ((a.y > p.y) != (b.y > p.y)) {
      // The edge's ends lie on different sides of p.y, so the divisor is not zero. For the square
      // (0,0), (2,0), (2,2), (0,2) and p = (1,1), the crossings are at x = 0 and x = 2; only the
      // second is right of p, so p is inside.
      const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

}  // namespace engine
