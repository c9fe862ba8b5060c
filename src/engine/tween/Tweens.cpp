/*
 * Turns each kind of animated value into a track and hands it to the current world's runner, which
 * owns it from then on. Most factories give Track a getter and a setter, and it builds a
 * PropertyTrack from them; material floats and values of no object have their own track classes
 * here. A property's start is not read when the factory runs but later, when the runner calls
 * Capture, so a delayed or queued tween picks up from wherever its target is by then. The
 * functions at the end act on the whole runner.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/assets/Material.h"
#include "engine/tween/PathTrack.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenTrack.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Looked up afresh on every call, so a tween belongs to the world that is current when it is made,
// whichever world its target is in.
TweenRunner& Runner() {
  return TweenRunner::Of(World::Current());
}

// Callers name T and V themselves: the function pointer types depend on them and cannot be deduced
// from a lambda. The lambdas must capture nothing, or they would not convert to plain function
// pointers.
template <class T, class V>
TweenHandle Track(T& target, typename PropertyTrack<T, V>::Get get, typename PropertyTrack<T, V>::Set set,
                  V to, float duration, typename PropertyTrack<T, V>::ChangeOf changeOf = nullptr) {
  return Runner().Add(std::make_unique<PropertyTrack<T, V>>(target, get, set, to, changeOf), duration);
}

// The change from one angle to another the short way round, in (-180, 180].
float ShortAngle(float from, float to) {
  // fmod keeps the sign of the difference and stays within (-360, 360), so one correction is
  // enough. From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340,
  // which becomes -20. Exactly -180 turns into 180.
  float change = std::fmod(to - from, 360.0f);
  if (change > 180) change -= 360;
  if (change <= -180) change += 360;
  return change;
}

// A value that reads and writes nothing of an object; the tween hands it on.
class VirtualTrack final : public TweenTrack {
 public:
  VirtualTrack(float from, float to, std::function<void(float)> onValue)
      : from_(from), to_(to), onValue_(std::move(onValue)) {}
  const std::shared_ptr<detail::Anchor>& Target() const override { return none_; }
  // Nothing to read: the start was given to the constructor.
  void Capture() override {}
  void Apply(float eased) override { Hand(from_ + (to_ - from_) * eased); }
  void ApplyStart() override { Hand(from_); }
  // Hands on the end itself, free of the rounding that start plus change can bring.
  void ApplyEnd() override { Hand(to_); }
  void ShiftByChange() override {
    // Taken before from_ is overwritten; 0 to 10 becomes 10 to 20, then 20 to 30.
    const float change = to_ - from_;
    from_ = to_;
    to_ += change;
  }

 private:
  void Hand(float value) {
    // Calling an empty std::function would throw, so a tween without a receiver just runs out its
    // time.
    if (onValue_) onValue_(value);
  }
  // Stays null, so TargetGone is false throughout; it is a member because Target returns a
  // reference.
  std::shared_ptr<detail::Anchor> none_;
  float from_;
  float to_;
  std::function<void(float)> onValue_;
};

// A named float property of a material.
class MaterialFloatTrack final : public TweenTrack {
 public:
  MaterialFloatTrack(Material& target, std::string property, float to)
      : anchor_(target.Anchor()), property_(std::move(property)), end_(to) {}
  const std::shared_ptr<detail::Anchor>& Target() const override { return anchor_; }
  void Capture() override {
    // With the material gone, start_ keeps its earlier value, and Write does nothing either.
    if (Material* material = Get()) start_ = material->GetFloat(property_);
  }
  void Apply(float eased) override { Write(start_ + (end_ - start_) * eased); }
  void ApplyStart() override { Write(start_); }
  void ApplyEnd() override { Write(end_); }
  void ShiftByChange() override {
    const float change = end_ - start_;
    start_ = end_;
    end_ += change;
  }

 private:
  // The cast holds because the anchor was taken from a Material. Sharing the anchor keeps it
  // readable after the material is destroyed, when its object is null.
  Material* Get() const { return static_cast<Material*>(anchor_->object); }
  void Write(float value) {
    if (Material* material = Get()) material->SetFloat(property_, value);
  }
  std::shared_ptr<detail::Anchor> anchor_;
  std::string property_;
  float start_ = 0;
  float end_;
};

}  // namespace

namespace Tweens {

TweenHandle Move(Transform& target, Vector3 to, float duration) {
  return Track<Transform, Vector3>(
      target, [](const Transform& t) { return t.Position(); },
      [](Transform& t, const Vector3& v) { t.SetPosition(v); }, to, duration);
}

TweenHandle LocalMove(Transform& target, Vector3 to, float duration) {
  return Track<Transform, Vector3>(
      target, [](const Transform& t) { return t.LocalPosition(); },
      [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }, to, duration);
}

TweenHandle Scale(Transform& target, Vector3 to, float duration) {
  return Track<Transform, Vector3>(
      target, [](const Transform& t) { return t.LocalScale(); },
      [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }, to, duration);
}

TweenHandle AnchorPos(RectTransform& target, Vector2 to, float duration) {
  return Track<RectTransform, Vector2>(
      target, [](const RectTransform& t) { return t.AnchoredPosition(); },
      [](RectTransform& t, const Vector2& v) { t.SetAnchoredPosition(v); }, to, duration);
}

TweenHandle AnchorPosX(RectTransform& target, float to, float duration) {
  return Track<RectTransform, float>(
      target, [](const RectTransform& t) { return t.AnchoredPosition().x; },
      [](RectTransform& t, const float& x) {
        // Reads y at each write instead of keeping it from the start, so a tween of the other axis
        // can run on the same rect at the same time.
        t.SetAnchoredPosition({x, t.AnchoredPosition().y});
      },
      to, duration);
}

TweenHandle AnchorPosY(RectTransform& target, float to, float duration) {
  return Track<RectTransform, float>(
      target, [](const RectTransform& t) { return t.AnchoredPosition().y; },
      [](RectTransform& t, const float& y) {
        t.SetAnchoredPosition({t.AnchoredPosition().x, y});
      },
      to, duration);
}

TweenHandle LocalRotate(Transform& target, Vector3 to, float duration) {
  return Track<Transform, Vector3>(
      target, [](const Transform& t) { return t.LocalEulerAngles(); },
      [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); }, to, duration,
      [](const Vector3& from, const Vector3& end) {
        // Only the change is bent, not the end: from 350 to 10 the angle runs up towards 370, and
        // ApplyEnd then writes 10. A full turn from 0 to 360 has a change of 0 and does not move.
        return Vector3{ShortAngle(from.x, end.x), ShortAngle(from.y, end.y), ShortAngle(from.z, end.z)};
      });
}

TweenHandle Fade(Graphic& target, float to, float duration) {
  return Track<Graphic, float>(
      target, [](const Graphic& g) { return g.GetColor().a; },
      [](Graphic& g, const float& a) {
        // Takes the colour as it is now, so changes made to red, green or blue during the fade
        // survive.
        Color color = g.GetColor();
        color.a = a;
        g.SetColor(color);
      },
      to, duration);
}

// SetAlpha clamps, so an ease that overshoots is cut off at 0 and 1 here.
TweenHandle Fade(CanvasGroup& target, float to, float duration) {
  return Track<CanvasGroup, float>(
      target, [](const CanvasGroup& g) { return g.Alpha(); },
      [](CanvasGroup& g, const float& a) { g.SetAlpha(a); }, to, duration);
}

TweenHandle Float(Material& target, std::string property, float to, float duration) {
  return Runner().Add(std::make_unique<MaterialFloatTrack>(target, std::move(property), to), duration);
}

// The track keeps onValue for as long as it lives, and no target's destruction ends this tween;
// whatever the function refers to must outlive it, or the tween must be killed first.
TweenHandle Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
  return Runner().Add(std::make_unique<VirtualTrack>(from, to, std::move(onValue)), duration);
}

TweenHandle Path(Transform& target, std::vector<Vector3> waypoints, float duration, int resolution) {
  return Runner().Add(std::make_unique<PathTrack>(target, std::move(waypoints), resolution), duration);
}

TweenHandle Sequence() {
  return Runner().AddSequence();
}

// Searches the current world's runner only; tweens made while another world was current are not
// found.
int Kill(const Object& target) {
  return Runner().KillTweensOf(target);
}

void KillAll() {
  Runner().KillAll();
}

void PauseAll() {
  Runner().PauseAll();
}

void PlayAll() {
  Runner().PlayAll();
}

}  // namespace Tweens

}  // namespace engine
