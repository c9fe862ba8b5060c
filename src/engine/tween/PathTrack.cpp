/*
 * Builds a smooth curve through a list of points and turns an eased fraction into a position by
 * distance travelled rather than by curve parameter. Capture has to run first: it sets points_,
 * and Measure then fills lengths_ with running distances. Apply looks its fraction up in that
 * table through PointAt, while ApplyStart and ApplyEnd write the end points directly. Writes go
 * through the anchor and are dropped once its object is gone.
 */
#include "engine/tween/PathTrack.h"

#include <algorithm>

namespace engine {

PathTrack::PathTrack(Transform& target, std::vector<Vector3> waypoints, int resolution)
    : anchor_(target.Anchor()), waypoints_(std::move(waypoints)), resolution_(std::max(1, resolution)) {}

void PathTrack::Capture() {
  points_.clear();
  if (auto* target = static_cast<Transform*>(anchor_->object)) points_.push_back(target->Position());
  points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
  Measure();
}

Vector3 PathTrack::SegmentPoint(std::size_t segment, float t) const {
  // The ends repeat themselves as the outer control points.
  const std::size_t last = points_.size() - 1;
  const Vector3& p0 = points_[segment == 0 ? 0 : segment - 1];
  const Vector3& p1 = points_[segment];
  const Vector3& p2 = points_[std::min(segment + 1, last)];
  const Vector3& p3 = points_[std::min(segment + 2, last)];
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
         0.5f;
}

void PathTrack::Measure() {
  // Holds a leading zero, then resolution_ entries per segment. PointAt relies on this layout to
  // get from a sample back to its segment.
  lengths_.assign(1, 0);
  if (points_.size() < 2) return;
  Vector3 previous = points_[0];
  for (std::size_t segment = 0; segment + 1 < points_.size(); ++segment) {
    for (int i = 1; i <= resolution_; ++i) {
      const Vector3 point = SegmentPoint(segment, static_cast<float>(i) / resolution_);
      lengths_.push_back(lengths_.back() + (point - previous).Magnitude());
      previous = point;
    }
  }
}

Vector3 PathTrack::PointAt(float fraction) const {
  if (points_.empty()) return {};
  if (points_.size() < 2 || lengths_.back() <= 0) return points_.front();
  const float goal = fraction * lengths_.back();
  // The sample interval holding the goal; the first and last stretch on beyond the ends.
  const auto upper = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, goal);
  // With lengths_ {0, 2, 6}, resolution_ 2 and fraction 0.5, goal is 3: sample is 1, within is (3
  // - 2) / 4 = 0.25, and t is (1 + 0.25) / 2 = 0.625 in segment 0.
  const std::size_t sample = static_cast<std::size_t>(upper - lengths_.begin()) - 1;
  const float span = lengths_[sample + 1] - lengths_[sample];
  const float within = span > 0 ? (goal - lengths_[sample]) / span : 0;
  const std::size_t segment = sample / static_cast<std::size_t>(resolution_);
  const float t = (static_cast<float>(sample % static_cast<std::size_t>(resolution_)) + within) / resolution_;
  return SegmentPoint(segment, t);
}

void PathTrack::Apply(float eased) {
  Write(PointAt(eased));
}

void PathTrack::ApplyStart() {
  if (!points_.empty()) Write(points_.front());
}

void PathTrack::ApplyEnd() {
  if (!points_.empty()) Write(points_.back());
}

void PathTrack::ShiftByChange() {
  if (points_.size() < 2) return;
  const Vector3 change = points_.back() - points_.front();
  // All points move by the same amount, so lengths_ stays valid without another Measure.
  for (Vector3& point : points_) point += change;
}

void PathTrack::Write(const Vector3& position) {
  if (auto* target = static_cast<Transform*>(anchor_->object)) target->SetPosition(position);
}

}  // namespace engine
