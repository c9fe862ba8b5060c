// Moves a transform's world position along a Catmull-Rom curve from where it is when the tween starts
// through the waypoints, at even speed along the curve.
#pragma once

#include <memory>
#include <vector>

#include "engine/Transform.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class PathTrack final : public TweenTrack {
 public:
  // `resolution` is the number of samples per segment that measure the curve's length (at least 1).
  PathTrack(Transform& target, std::vector<Vector3> waypoints, int resolution);

  const std::shared_ptr<detail::Anchor>& Target() const override { return anchor_; }
  void Capture() override;
  void Apply(float eased) override;
  void ApplyStart() override;
  void ApplyEnd() override;
  void ShiftByChange() override;

  // The point at `fraction` of the curve's length (extrapolated along the end segments outside [0, 1]).
  Vector3 PointAt(float fraction) const;

 private:
  Vector3 SegmentPoint(std::size_t segment, float t) const;
  void Measure();
  void Write(const Vector3& position);

  std::shared_ptr<detail::Anchor> anchor_;
  std::vector<Vector3> waypoints_;
  int resolution_;
  std::vector<Vector3> points_;  // the start, then the waypoints
  std::vector<float> lengths_;   // cumulative length at each sample
};

}  // namespace engine
