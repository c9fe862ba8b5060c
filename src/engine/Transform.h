// Position, rotation and scale of a node relative to its parent, and the world values derived through
// the parent chain. Every node has exactly one, created with the node.
#pragma once

#include "engine/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform : public Component {
  KEEL_COMPONENT(Transform, Component)

 public:
  // Virtual so that a rect transform can derive its position from its anchors.
  virtual Vector3 LocalPosition() const { return localPosition_; }
  const Quaternion& LocalRotation() const { return localRotation_; }
  const Vector3& LocalScale() const { return localScale_; }
  virtual void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
  void SetLocalRotation(const Quaternion& rotation) { localRotation_ = rotation.Normalized(); }
  void SetLocalScale(const Vector3& scale) { localScale_ = scale; }
  // Euler angles in degrees, each in [0, 360).
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  // The scale along the node's own axes as seen in the world (exact without skew).
  Vector3 LossyScale() const;

  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  // World point to local point; a zero scale on some axis maps that axis to 0, never to NaN.
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return Rotation().Inverse() * world; }

  Transform* ParentTransform() const;

 protected:
  // Rect transforms copy the plain values when a node turns into a rect node.
  void CopyLocalValuesFrom(const Transform& other);

 private:
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
