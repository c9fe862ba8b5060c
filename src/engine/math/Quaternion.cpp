#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

// Euler angles are read in double: near gimbal lock the single-precision terms cancel badly.
struct RotationMatrix {
  double m[3][3];
};

RotationMatrix ToMatrix(double x, double y, double z, double w) {
  return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
           {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
           {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

float ToDegreesIn0To360(double radians) {
  double degrees = std::fmod(radians * (180.0 / std::numbers::pi), 360.0);
  if (degrees < 0) degrees += 360.0;
  const float result = static_cast<float>(degrees);
  return result >= 360.0f ? 0.0f : result;
}

}  // namespace

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const Quaternion delta = a.Inverse() * b;
  const float sine = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  return 2.0f * std::atan2(sine, std::abs(delta.w)) * kRadToDeg;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  if (unit == Vector3::Zero()) return Identity();
  const float half = degrees * kDegToRad * 0.5f;
  const float sine = std::sin(half);
  return {unit.x * sine, unit.y * sine, unit.z * sine, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

// With R = Ry * Rx * Rz: R[1][2] = -sin x, (R[0][2], R[2][2]) = cos x (sin y, cos y) and
// (R[1][0], R[1][1]) = cos x (sin z, cos z). Built in double from the normalised quaternion, R is
// orthogonal to double precision, so y and z stay exact until cos x is down to rounding noise.
Vector3 Quaternion::EulerAngles() const {
  const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (length == 0) return Vector3::Zero();
  const RotationMatrix r = ToMatrix(x / length, y / length, z / length, w / length);
  const double sinX = -r.m[1][2];
  const double cosX = std::hypot(r.m[0][2], r.m[2][2]);
  // Closer than this to a pole the float quaternion cannot tell y from z; at the pole
  // R[0][0] = cos(y -+ z) and R[2][0] = -sin(y -+ z).
  if (cosX < 1e-6) {
    const double angleX = sinX > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    return {ToDegreesIn0To360(angleX), ToDegreesIn0To360(std::atan2(-r.m[2][0], r.m[0][0])), 0.0f};
  }
  return {ToDegreesIn0To360(std::atan2(sinX, cosX)), ToDegreesIn0To360(std::atan2(r.m[0][2], r.m[2][2])),
          ToDegreesIn0To360(std::atan2(r.m[1][0], r.m[1][1]))};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (!(length > 0)) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::Inverse() const {
  const Quaternion unit = Normalized();
  return {-unit.x, -unit.y, -unit.z, unit.w};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v + 2w(u x v) + 2u x (u x v), with u the vector part: fewer products than q * v * q^-1.
Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

bool ApproxEqual(Quaternion a, Quaternion b, float eps) {
  return ApproxEqual(a.x, b.x, eps) && ApproxEqual(a.y, b.y, eps) && ApproxEqual(a.z, b.z, eps) &&
         ApproxEqual(a.w, b.w, eps);
}

}  // namespace engine
