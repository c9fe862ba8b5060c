#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(RectTest, EdgesCentreAndMinMaxAgree) {
  const Rect r{10, 20, 30, 40};
  EXPECT_EQ(r.XMin(), 10);
  EXPECT_EQ(r.XMax(), 40);
  EXPECT_EQ(r.YMin(), 20);
  EXPECT_EQ(r.YMax(), 60);
  EXPECT_EQ(r.Position(), (Vector2{10, 20}));
  EXPECT_EQ(r.Size(), (Vector2{30, 40}));
  EXPECT_EQ(r.Center(), (Vector2{25, 40}));
  EXPECT_EQ(Rect::MinMax(r.XMin(), r.YMin(), r.XMax(), r.YMax()), r);
}

TEST(RectTest, ContainsIsHalfOpen) {
  struct Case {
    Rect rect;
    Vector2 point;
    bool inside;
  };
  const Rect r{10, 20, 30, 40};
  const std::vector<Case> cases = {
      {r, {25, 40}, true},
      {r, {10, 20}, true},   // min corner belongs to the rect
      {r, {40, 40}, false},  // right edge belongs to the neighbour
      {r, {25, 60}, false},  // so does the far y edge
      {r, {39.999f, 59.999f}, true},
      {r, {9.999f, 40}, false},
      {Rect{0, 0, 0, 10}, {0, 5}, false},
      {Rect{10, 10, -5, -5}, {7, 7}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  }
  // Two rects sharing an edge never both claim a point on it.
  const Rect left = Rect::MinMax(0, 0, 10, 10), right = Rect::MinMax(10, 0, 20, 10);
  EXPECT_NE(left.Contains({10, 5}), right.Contains({10, 5}));
}

}  // namespace
}  // namespace engine
