// The tweens of the current world's runner, by what they animate. Each starts from the value its target
// has when the tween starts and runs `duration` seconds of game time with the default ease.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Material;
class Object;
class RectTransform;
class Transform;

namespace Tweens {

TweenHandle Move(Transform& target, Vector3 to, float duration);
TweenHandle LocalMove(Transform& target, Vector3 to, float duration);
TweenHandle Scale(Transform& target, Vector3 to, float duration);
TweenHandle AnchorPos(RectTransform& target, Vector2 to, float duration);
TweenHandle AnchorPosX(RectTransform& target, float to, float duration);
TweenHandle AnchorPosY(RectTransform& target, float to, float duration);
// Local Euler angles in degrees, each axis the short way round.
TweenHandle LocalRotate(Transform& target, Vector3 to, float duration);
// The alpha of the graphic's colour, or of the group.
TweenHandle Fade(Graphic& target, float to, float duration);
TweenHandle Fade(CanvasGroup& target, float to, float duration);
// A named float of a material.
TweenHandle Float(Material& target, std::string property, float to, float duration);
// A value of no object, handed to `onValue` at every advance.
TweenHandle Virtual(float from, float to, float duration, std::function<void(float)> onValue);
// The world position along a Catmull-Rom curve through the waypoints.
TweenHandle Path(Transform& target, std::vector<Vector3> waypoints, float duration, int resolution = 10);
TweenHandle Sequence();

// Kills, without completing, the tweens of this target; how many there were.
int Kill(const Object& target);
void KillAll();
// Pauses or resumes every tween there is now.
void PauseAll();
void PlayAll();

}  // namespace Tweens

}  // namespace engine
