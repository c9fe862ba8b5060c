/*
 * Registers PolygonCollider2D with the script binder as engine.PolygonCollider2D on top of
 * Component, with its points, its offset and a point test.
 */
#include "engine/Component.h"
#include "engine/physics/PolygonCollider2D.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterPolygonCollider2DBindings(Binder& binder) {
  using engine::PolygonCollider2D;
  Class<PolygonCollider2D>(binder, "engine.PolygonCollider2D")
      .Base<engine::Component>()
      .Property("points", &PolygonCollider2D::Points, &PolygonCollider2D::SetPoints)
      .Property("offset", &PolygonCollider2D::Offset, &PolygonCollider2D::SetOffset)
      .Method("OverlapPoint", [](const PolygonCollider2D& c, engine::Vector2 world) {
        // Scripts pass a 2D point while the C++ test takes three coordinates, so z is filled with
        // 0: (3, 4) is tested as (3, 4, 0).
        return c.OverlapPoint({world.x, world.y, 0});
      });
}

}  // namespace script
