// What a tween animates: one value of one object, read when the tween starts and written on each
// advance. The runner owns the track; the track names its target by anchor so that a destroyed target
// ends the tween instead of being written.
#pragma once

#include <memory>

#include "engine/Object.h"

namespace engine {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;

  // Null for tweens of no object (virtual values).
  virtual const std::shared_ptr<detail::Anchor>& Target() const = 0;
  bool TargetGone() const { return Target() && !Target()->object; }

  // Reads the start value; called once, when the tween starts (after its delay).
  virtual void Capture() = 0;
  // Writes start + change × eased (eased may leave [0, 1] for overshooting curves).
  virtual void Apply(float eased) = 0;
  // Writes the start or the end value exactly.
  virtual void ApplyStart() = 0;
  virtual void ApplyEnd() = 0;
  // Incremental loops: the next loop starts at this loop's end and changes by as much again.
  virtual void ShiftByChange() = 0;
};

// A track over a property of an engine object T reached through a getter and a setter, for any value V
// with + - and * float (float, Vector2, Vector3). `changeOf` may bend the change from start to end, as
// rotations do to take the short way round.
template <class T, class V>
class PropertyTrack final : public TweenTrack {
 public:
  using Get = V (*)(const T&);
  using Set = void (*)(T&, const V&);
  using ChangeOf = V (*)(const V& start, const V& end);

  PropertyTrack(T& target, Get get, Set set, V end, ChangeOf changeOf = nullptr)
      : anchor_(target.Anchor()), get_(get), set_(set), changeOf_(changeOf), end_(end) {}

  const std::shared_ptr<detail::Anchor>& Target() const override { return anchor_; }
  void Capture() override {
    if (T* target = Object()) start_ = get_(*target);
    change_ = changeOf_ ? changeOf_(start_, end_) : end_ - start_;
  }
  void Apply(float eased) override { Write(start_ + change_ * eased); }
  void ApplyStart() override { Write(start_); }
  void ApplyEnd() override { Write(end_); }
  void ShiftByChange() override {
    start_ = start_ + change_;
    end_ = end_ + change_;
  }

 private:
  T* Object() const { return static_cast<T*>(anchor_->object); }
  void Write(const V& value) {
    if (T* target = Object()) set_(*target, value);
  }

  std::shared_ptr<detail::Anchor> anchor_;
  Get get_;
  Set set_;
  ChangeOf changeOf_;
  V start_{};
  V end_{};
  V change_{};
};

}  // namespace engine
