/*
 * Stores local values and derives world values by recursing through the parents on every call.
 * Nothing is cached, so a change to an ancestor shows at once and the cost grows with depth.
 * Positions are read through the virtual LocalPosition(), so an overriding class takes part in all
 * of these calculations.
 */
#include "engine/Transform.h"

#include "engine/Node.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Transform, "engine.Transform");

Transform* Transform::ParentTransform() const {
  Node* parent = GetNode().Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::CopyLocalValuesFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

Vector3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* parent = ParentTransform();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* parent = ParentTransform();
  // Solves parent * local = world for local: with a parent turned 90 degrees and a target of 120
  // about the same axis, the local turn is 30.
  SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(LocalPosition(), localRotation_, localScale_);
  const Transform* parent = ParentTransform();
  return parent ? parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
  return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotate, then move: without rotation, x = 1 at scale 2 and position 5 becomes 7.
  Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local) + LocalPosition();
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* parent = ParentTransform();
  // Undoes the ancestors first, then this node's steps in reverse order: 7 - 5 = 2, divided by
  // scale 2, gives 1 again.
  Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  return SafeDivide(localRotation_.Inverse() * (inParent - LocalPosition()), localScale_);
}

}  // namespace engine
