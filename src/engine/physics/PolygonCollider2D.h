// A 2D polygon on its node's plane that tells whether it holds a world point: the hit shape of
// irregular UI areas. Points are in the node's local space, shifted by the offset; the polygon may be
// concave or cross itself (a point inside an odd number of edges is held).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class FieldList;

class PolygonCollider2D : public Component {
  KEEL_COMPONENT(PolygonCollider2D, Component)

 public:
  static void DescribeFields(FieldList& fields);

  const std::vector<Vector2>& Points() const { return points_; }
  void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }

  // The world point projected onto the node's plane. False for fewer than three points, while the
  // collider is not active and enabled, or when a zero scale leaves the plane without an inverse.
  bool OverlapPoint(const Vector3& world) const;
  // The same test on a point of the node's local plane.
  bool ContainsLocal(Vector2 local) const;

 private:
  std::vector<Vector2> points_;
  Vector2 offset_;
};

}  // namespace engine
