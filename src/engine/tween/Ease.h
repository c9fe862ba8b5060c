// The easing curves of tweens and how a tween repeats. Both are stored in files by number, so the
// numbers never change.
#pragma once

namespace engine {

enum class Ease : int {
  Unset = 0,  // the default curve, OutQuad
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress of t in [0, 1] (clamped): exactly 0 at 0 and 1 at 1; the back and elastic curves leave
// [0, 1] in between. A number outside the table is the default curve.
float EaseValue(Ease ease, float t);

enum class LoopType : int {
  Restart = 0,      // each loop runs from the start value again
  Yoyo = 1,         // every second loop runs backwards
  Incremental = 2,  // each loop continues from where the last ended, by the same change
};

}  // namespace engine
