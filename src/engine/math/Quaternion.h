// A rotation as a unit quaternion. Angles are in degrees; every axis turns right-handed, so +90 degrees
// about z takes the x axis to the y axis.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {}; }

  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The smallest angle that turns a into b, in [0, 180]. Exact near 0, where an arc cosine would not be.
  static float Angle(Quaternion a, Quaternion b);
  // A zero axis gives the identity.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Applies z first, then x, then y: Euler(e) == AngleAxis(e.y, Y) * AngleAxis(e.x, X) * AngleAxis(e.z, Z).
  static Quaternion Euler(Vector3 degrees);

  // The angles that Euler() turns back into this rotation (up to the sign of the quaternion), each in
  // [0, 360). x lies in [-90, 90], so it reads as [0, 90] or [270, 360). At x = +-90 only y -+ z is
  // defined; all of it goes into y and z is 0.
  Vector3 EulerAngles() const;

  // The zero quaternion has no direction and normalises to the identity.
  Quaternion Normalized() const;
  // The conjugate of the normalised quaternion: q.Inverse() * q is the identity.
  Quaternion Inverse() const;

  // Exact, component by component; q and -q are the same rotation but compare unequal.
  constexpr bool operator==(const Quaternion&) const = default;
};

// Composition: (a * b) applies b first, then a. Unit inputs give a unit result.
Quaternion operator*(Quaternion a, Quaternion b);
// Rotates v. Expects a unit quaternion, as every constructor here and every product of them gives.
Vector3 operator*(Quaternion q, Vector3 v);

// Component-wise comparison; q and -q do not compare equal.
bool ApproxEqual(Quaternion a, Quaternion b, float eps = 1e-5f);

}  // namespace engine
